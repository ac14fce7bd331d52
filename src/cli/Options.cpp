/*
 * Checks and runs command lines. parse matches each word against a command's option declarations
 * and keeps the accepted values. The usage helpers render the same declarations as help text.
 * dispatch picks the command by its leading words, parses the remaining words and turns each
 * exception it catches into a message and an exit code. Command::allOptions supplies what both
 * parse and the help see, including --company and --user for session commands.
 */
#include "cli/Options.h"

#include "db/DbError.h"

#include <QTextStream>

namespace zs::cli {

namespace {

using Kind = OptionSpec::Kind;

// Linear search by exact name; nullptr for any word that is not a declared option, including a
// value in an unexpected place.
const OptionSpec* find(const QList<OptionSpec>& specs, const QString& name)
{
    for (const OptionSpec& s : specs)
        if (s.name == name)
            return &s;
    return nullptr;
}

QString optionLine(const OptionSpec& o)
{
    QString text = o.name;
    if (o.kind != Kind::Flag)
        text += u' ' + (o.value.isEmpty() ? QStringLiteral("DEĞER") : o.value);
    // Optional options are shown in brackets, e.g. "[--text METİN]"; a flag shows its name alone.
    return o.required ? text : u'[' + text + u']';
}

} // namespace

Options Options::parse(const QStringList& args, const QList<OptionSpec>& specs)
{
    Options result;
    for (int i = 0; i < args.size(); ++i) {
        const QString& word = args.at(i);
        const OptionSpec* spec = find(specs, word);
        if (!spec)
            throw UsageError(word.startsWith(QLatin1String("--")) ? QStringLiteral("Bilinmeyen seçenek: %1").arg(word)
                                                                  : QStringLiteral("Beklenmeyen sözcük: %1").arg(word));
        // An option given twice is refused unless it is declared repeatable. For a repeatable one,
        // text() answers the last value while texts() keeps all of them.
        if (result.m_values.contains(word) && !spec->repeatable)
            throw UsageError(QStringLiteral("%1 iki kez verilmiş.").arg(word));
        if (spec->kind == Kind::Flag) {
            result.m_values.insert(word, QStringLiteral("1"));
            continue;
        }
        // A value may not start with "--", so "--depo --date" reports a missing value instead of
        // taking "--date" as the depot code.
        if (i + 1 >= args.size() || args.at(i + 1).startsWith(QLatin1String("--")))
            throw UsageError(QStringLiteral("%1 bir değer bekliyor.").arg(word));
        const QString value = args.at(++i);
        if (value.isEmpty())
            throw UsageError(QStringLiteral("%1 için boş değer verilmiş.").arg(word));
        if (spec->kind == Kind::Date && !QDate::fromString(value, QStringLiteral("dd.MM.yyyy")).isValid())
            throw UsageError(QStringLiteral("%1 için geçersiz tarih: %2 (GG.AA.YYYY yazınız)").arg(word, value));
        if (spec->kind == Kind::Number) {
            bool ok = false;
            const int n = value.toInt(&ok);
            // toInt fails on anything but a plain integer, so "2.5" and "abc" are refused as well
            // as "0" and "-3".
            if (!ok || n <= 0)
                throw UsageError(QStringLiteral("%1 sıfırdan büyük bir tam sayı bekliyor: %2").arg(word, value));
        }
        result.m_values.insert(word, value);
        // Flags return before this point, so texts() of a flag is always empty.
        result.m_repeated[word] << value;
    }
    // Required options are checked after every word is read, so options may come in any order.
    for (const OptionSpec& s : specs)
        if (s.required && !result.m_values.contains(s.name))
            throw UsageError(QStringLiteral("Eksik seçenek: %1").arg(s.name));
    return result;
}

QDate Options::date(const QString& name) const
{
    // Only a value that passed the date check in parse is stored, so this conversion gives a valid
    // date whenever has() is true.
    return has(name) ? QDate::fromString(m_values.value(name), QStringLiteral("dd.MM.yyyy")) : QDate();
}

int Options::number(const QString& name, int fallback) const
{
    return has(name) ? m_values.value(name).toInt() : fallback;
}

QList<OptionSpec> Command::allOptions() const
{
    QList<OptionSpec> all = options;
    if (session) {
        all << OptionSpec{QStringLiteral("--company"), Kind::Text, false, QStringLiteral("KOD"),
                          QStringLiteral("şirket kodu (verilmezse en yeni dönem)")};
        all << OptionSpec{QStringLiteral("--user"), Kind::Text, false, QStringLiteral("KOD"),
                          QStringLiteral("kullanıcı kodu (verilmezse ilk yönetici)")};
    }
    return all;
}

QString commandUsage(const Command& command)
{
    // The synopsis lists only the command's own options; --company and --user appear in the help
    // lines below, through allOptions.
    QString text = QStringLiteral("  zoltavik-cli ") + command.words.join(u' ');
    for (const OptionSpec& o : command.options)
        text += u' ' + optionLine(o);
    text += QStringLiteral("\n      ") + command.summary + u'\n';
    for (const OptionSpec& o : command.allOptions())
        if (!o.help.isEmpty())
            text += QStringLiteral("      %1  %2\n").arg(optionLine(o).leftJustified(28), o.help);
    return text;
}

QString programUsage(const QList<Command>& commands)
{
    QString text =
        QStringLiteral("zoltavik-cli: Zoltavik Stok toplu işlem komutları (program klasörü: $ZOLTAVIK_HOME)\n\n");
    for (const Command& c : commands)
        text += commandUsage(c) + u'\n';
    text +=
        QStringLiteral("Çıkış kodu: 0 tamam, 1 reddedildi ya da başarısız (ileti hata akışında), 2 kullanım hatası.\n"
                       "Tarihler GG.AA.YYYY yazılır; sayılar noktalı ve sondaki sıfırlar olmadan yazdırılır.\n");
    return text;
}

int dispatch(const QList<Command>& commands, const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        (args.isEmpty() ? err : out) << programUsage(commands);
        return args.isEmpty() ? 2 : 0;
    }
    const Command* chosen = nullptr;
    // The longest matching sequence of words wins, so a two-word command is chosen over a one-word
    // command that is a prefix of it.
    for (const Command& c : commands)
        if (args.mid(0, c.words.size()) == c.words && (!chosen || c.words.size() > chosen->words.size()))
            chosen = &c;
    if (!chosen) {
        // A known group with an unknown verb shows that group's commands only.
        QString known;
        for (const Command& c : commands)
            if (c.words.first() == args.first())
                known += commandUsage(c);
        err << QStringLiteral("Bilinmeyen komut: %1\n\n").arg(args.mid(0, 2).join(u' '))
            << (known.isEmpty() ? programUsage(commands) : known);
        return 2;
    }
    const QStringList rest = args.mid(chosen->words.size());
    // --help anywhere after the command words prints that command's usage, even beside options
    // that would not parse.
    if (rest.contains(QStringLiteral("--help"))) {
        out << commandUsage(*chosen);
        return 0;
    }
    try {
        const Options options = Options::parse(rest, chosen->allOptions());
        return chosen->run(options);
    } catch (const UsageError& e) {
        err << e.message() << "\n\nKullanım:\n" << commandUsage(*chosen);
        return 2;
    } catch (const DbError& e) {
        // What happened and what to do first; the driver's own words after, for whoever helps.
        err << e.userText() << '\n';
        if (!e.driverMessage().trimmed().isEmpty())
            err << "Veritabanının iletisi: " << e.driverMessage().trimmed() << '\n';
        // The SQL text is shown only for a database error of cause Other.
        if (e.cause() == DbError::Cause::Other && !e.statement().isEmpty())
            err << "SQL: " << e.statement() << '\n';
    } catch (const UserError& e) {
        err << e.message() << '\n';
    } catch (const std::exception& e) {
        err << e.what() << '\n';
    }
    // Every refusal or failure caught above ends with exit 1.
    return 1;
}

} // namespace zs::cli
