/*
 * Registers the command-line commands that recompute product and recipe costs, mark products that
 * have recipes, print one product's recipe and print a product's balance in a warehouse. Each
 * handler opens a CliSession from the parsed options, checks the screen rights the matching form
 * would check, validates the product code where one is given, calls the product module and writes
 * plain text to stdout. recipeCommands pairs each handler with its command words, help text and
 * option specs, and the required flag on the --product spec decides whether a product must be
 * named.
 */
#include "cli/CliSession.h"
#include "cli/Commands.h"

#include "db/DbError.h"
#include "product/ProductCost.h"
#include "product/Recipe.h"
#include "product/RecipeCosting.h"
#include "product/RecipeEngine.h"
#include "product/RecipeList.h"
#include "services/Permissions.h"
#include "stock/CostWriter.h"
#include "stock/StockBalances.h"

#include <QElapsedTimer>
#include <QTextStream>

namespace zs::cli {

namespace {

using Kind = OptionSpec::Kind;

// The screen's permission; a batch run has nobody to show the refusal to but the error stream.
void require(Session& session, const char* form, const char* action)
{
    // Only converts the Latin-1 form and action keys; requireRight decides the outcome, and
    // nothing is returned for the caller to test.
    requireRight(session, QString::fromLatin1(form), QString::fromLatin1(action));
}

// A product code that must exist: a mistyped code would otherwise print an empty recipe or a
// balance of 0 that a script cannot tell from a real one.
void checkProduct(Database& db, const QString& code)
{
    // Counts matching rows rather than reading one, so a code stored on several rows still passes;
    // a count of 0 raises UserError before anything is printed.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM URUN WHERE KODU = :k"), {{QStringLiteral("k"), code}}).toInt() == 0)
        throw UserError(QStringLiteral("Ürün bulunamadı: %1").arg(code));
}

QString number(Amount value)
{
    // Every figure these commands print goes through stock::decimalText, so recipe lines, costs
    // and balances share one text form.
    return stock::decimalText(value);
}

int productCosts(const Options& o)
{
    // The session is opened before any right is checked, because the rights are read from the
    // session.
    auto cli = CliSession::open(o);
    Session& session = cli->session();
    const QString code = o.text(QStringLiteral("--product"));
    // One product is what its card's save recomputes; every product is the administrator's menu.
    if (code.isEmpty())
        requireAdministrator(session);
    // Both paths need the product form's refresh right; on the all-products path the administrator
    // check has already run.
    require(session, "Urun", "YENILE");
    // The existence check runs only for a named product; an empty code means every product and has
    // nothing to look up.
    if (!code.isEmpty())
        checkProduct(session.db(), code);
    QElapsedTimer timer;
    timer.start();
    // An empty code is passed straight on, asking for every product; a false return becomes
    // UserError and no summary is printed.
    if (!product::updateProductCost(session, code))
        throw UserError(QStringLiteral("Maliyetler guncellenemedi"));
    // The count is a fresh COUNT(*) of URUN taken after the update, not a figure returned by it:
    // with 240 rows it prints 240, and with --product it prints 1.
    const int products =
        code.isEmpty() ? session.db().scalar(QStringLiteral("SELECT COUNT(*) FROM URUN")).toInt() : 1;
    // The elapsed time also includes the count query above, not only the update.
    QTextStream(stdout) << "Ürün maliyetleri güncellendi: " << products << " ürün; " << timer.elapsed() << " ms\n";
    return 0;
}

int recipeCosts(const Options& o)
{
    auto cli = CliSession::open(o);
    Session& session = cli->session();
    // Recipe costs have no single-product form, so this always needs an administrator as well as
    // the production form's refresh right.
    requireAdministrator(session);
    require(session, "Uretim", "YENILE");
    QElapsedTimer timer;
    timer.start();
    // stats carries three separate counts, printed in this order: recipe lines looked at, lines
    // whose cost changed and products whose cost changed.
    const product::RecipeCostStats stats = product::updateRecipeCosts(session);
    QTextStream(stdout) << product::RecipeTexts::recipeCostsUpdated << ": " << stats.lines << " reçete satırı, "
                        << stats.changedLines << " satır değişti, " << stats.changedProducts << " ürün maliyeti değişti; "
                        << timer.elapsed() << " ms\n";
    return 0;
}

int recipeCheck(const Options& o)
{
    auto cli = CliSession::open(o);
    Session& session = cli->session();
    requireAdministrator(session);
    require(session, "Urun", "YENILE");
    // The printed figure is the count markProductsWithRecipes returns, which the message labels as
    // products whose mark changed.
    const int changed = product::markProductsWithRecipes(session.db());
    QTextStream(stdout) << product::RecipeTexts::recipeChecked << ": " << changed << " ürünün işareti değişti\n";
    return 0;
}

int recipeShow(const Options& o)
{
    auto cli = CliSession::open(o);
    Session& session = cli->session();
    // Reading a recipe needs only the production list right, not an administrator.
    require(session, "Uretim", "LISTE");
    const QString code = o.text(QStringLiteral("--product"));
    checkProduct(session.db(), code);
    QTextStream out(stdout);
    // Tab-separated: stock code, name, unit, VAT, quantity, waste, unit cost, line cost.
    for (const product::RecipeRow& r : product::readRecipe(session.db(), code))
        out << r.stockCode << '\t' << r.stockName << '\t' << r.unit << '\t' << number(r.vatRate) << '\t'
            << number(r.quantity) << '\t' << number(r.waste) << '\t' << number(r.unitCost) << '\t'
            << number(r.lineCost) << '\n';
    // The product's own cost is read from URUN, not summed from the printed lines, so it can
    // differ from their total; ORDER BY ID LIMIT 1 takes the lowest-ID row when the code is on
    // several rows.
    const QVariant cost = session.db().scalar(
        QStringLiteral("SELECT MALIYET FROM URUN WHERE KODU = :k ORDER BY ID LIMIT 1"), {{QStringLiteral("k"), code}});
    // The stored cost is rounded to 4 decimal places before it is printed.
    out << "Maliyet\t" << number(Amount::fromVariant(cost).rounded(4)) << '\n';
    return 0;
}

int productBalance(const Options& o)
{
    auto cli = CliSession::open(o);
    // Only the product list right is needed, and it is checked before the code is validated.
    require(cli->session(), "Urun", "LISTE");
    Database& db = cli->session().db();
    const QString code = o.text(QStringLiteral("--product"));
    const QString depot = o.text(QStringLiteral("--depo"));
    checkProduct(db, code);
    // The depot code is passed to productBalance as given.
    QTextStream(stdout) << number(product::productBalance(db, depot, code)) << '\n';
    return 0;
}

} // namespace

QList<Command> recipeCommands()
{
    // someProduct and oneProduct share the name --product and differ only in the required flag,
    // which is what lets costs products run over every product.
    const OptionSpec someProduct{QStringLiteral("--product"), Kind::Text, false, QStringLiteral("KOD"),
                                 QStringLiteral("yalnız bu ürün (verilmezse bütün ürünler)")};
    const OptionSpec oneProduct{QStringLiteral("--product"), Kind::Text, true, QStringLiteral("KOD"),
                                QStringLiteral("ürün kodu")};
    const OptionSpec depot{QStringLiteral("--depo"), Kind::Text, true, QStringLiteral("KOD"), QStringLiteral("depo kodu")};
    // Each entry is the command words, the help text, the option specs and the handler.
    return {
        {{QStringLiteral("costs"), QStringLiteral("products")},
         QStringLiteral("Ürün maliyetlerini günceller: reçete satırı (Oran + Fire) x stok fiyatı."),
         {someProduct},
         productCosts},
        {{QStringLiteral("costs"), QStringLiteral("recipes")},
         QStringLiteral("Reçete Maliyetlerini Güncelle: alış ve transfer fiyatlarından, Oran x fiyat."),
         {},
         recipeCosts},
        {{QStringLiteral("recipe"), QStringLiteral("check")},
         QStringLiteral("Reçetesi olan ürünleri işaretler (RECETEVAR)."),
         {},
         recipeCheck},
        {{QStringLiteral("recipe"), QStringLiteral("show")},
         QStringLiteral("Bir ürünün reçete satırları ve maliyetleri, ardından ürün maliyeti."),
         {oneProduct},
         recipeShow},
        {{QStringLiteral("product"), QStringLiteral("balance")},
         QStringLiteral("Bir ürünün depodaki miktarı: üretim eksi diğer hareketler."),
         {oneProduct, depot},
         productBalance},
    };
}

} // namespace zs::cli
