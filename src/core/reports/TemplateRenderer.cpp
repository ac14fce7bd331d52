/*
 * Turns a Mustache template and a report's datasets into HTML split for page layout. rootData
 * builds one data tree from every dataset (rows, counts, totals, column descriptions and emptiness
 * flags, with detail rows nested in each master row through datasetRows and detailsOf), and
 * renderTemplate renders it through ReportContext, which tolerates case differences and records
 * the names it cannot find. toError turns an engine error into a Turkish message with line and
 * column. After rendering, the <header> and <footer> elements are cut from the body and given the
 * template's styles.
 */
#include "reports/TemplateRenderer.h"

#include "records/ColumnCaptions.h"
#include "reports/ReportFormat.h"
#include "services/Amount.h"

#include <QRegularExpression>

#include <kainjow/mustache.hpp>

#include <QHash>

#include <map>

namespace zs {

namespace mst = kainjow::mustache;

namespace {

std::string utf8(const QString& s)
{
    return s.toStdString();
}

// Looks names up as the standard context does, then ignoring case (columns come upper-cased
// from one engine and lower-cased from the other), and finally answers a visible "[NAME?]".
class ReportContext : public mst::context<std::string> {
public:
    explicit ReportContext(const mst::data* root) : mst::context<std::string>(root) {}

    // The placeholder is stored in m_missing because the engine is handed a pointer to it;
    // std::map never moves its elements on insert, so pointers handed out earlier stay valid. A
    // name asked for twice gets the same placeholder and is listed once.
    const mst::data* get(const std::string& name) const override
    {
        if (const mst::data* d = mst::context<std::string>::get(name))
            return d;
        // Upper-cased through QString, so letters outside ASCII change case as well.
        const std::string upper = utf8(QString::fromStdString(name).toUpper());
        // Skips a second, identical lookup when the name is already upper-case.
        if (upper != name)
            if (const mst::data* d = mst::context<std::string>::get(upper))
                return d;
        auto it = m_missing.find(name);
        if (it == m_missing.end()) {
            const std::string shown = "[" + name + "?]";
            // The placeholder is a lambda whose result, "[NAME?]", is printed where the value
            // would go.
            it = m_missing.emplace(name, mst::data(mst::lambda{[shown](const std::string&) { return shown; }})).first;
            // m_order keeps the order in which names were first missed, which the map's sorted
            // order would lose.
            m_order.push_back(name);
        }
        return &it->second;
    }

    QStringList missing() const
    {
        QStringList out;
        for (const std::string& n : m_order)
            out << QString::fromStdString(n);
        return out;
    }

private:
    mutable std::map<std::string, mst::data> m_missing;
    mutable std::vector<std::string> m_order;
};

// Sums of the numeric columns, for the footers.
mst::data datasetTotals(const ReportDataset& ds)
{
    mst::data totals{mst::data::type::object};
    // Keys are the upper-cased column names, matching the row keys.
    for (int c = 0; c < ds.columns.size(); ++c) {
        // When columnTotal gives empty text and there are rows, the column gets no total key, so a
        // template asking for that total prints the placeholder.
        const QString text = columnTotal(ds.rows, c);
        // A dataset without rows totals to nothing: a statement of an empty period prints blank
        // sums, not "[BORC?]".
        if (!text.isEmpty() || ds.rows.isEmpty())
            totals.set(utf8(ds.columns.at(c).toUpper()), utf8(text));
    }
    return totals;
}

// What a generic template needs to know of each column to lay it out: numbers stand right,
// and a column without a single value can be left out.
struct ColumnShape {
    bool numeric = false;
    bool empty = true;
};

QList<ColumnShape> columnShapes(const ReportDataset& ds)
{
    QList<ColumnShape> shapes(ds.columns.size());
    for (int c = 0; c < ds.columns.size(); ++c) {
        bool allNumbers = true;
        for (const QVariantList& row : ds.rows) {
            // A row shorter than the column list gives an invalid value here, which counts as
            // blank.
            const QVariant v = row.value(c);
            // Null, invalid and whitespace-only strings are skipped: they neither mark the column
            // as filled nor stop it being numeric.
            if (v.isNull() || !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
                continue;
            shapes[c].empty = false;
            allNumbers = allNumbers && isReportNumber(v);
        }
        // Example: values "", 5, 7 make the column numeric and not empty; a column of only blanks
        // is empty and not numeric, since allNumbers stays true but nothing was seen.
        shapes[c].numeric = allNumbers && !shapes[c].empty;
    }
    return shapes;
}

// Sets the layout flags of one column: HIZA ("sag" for numbers, the class the default templates
// right-align) and BOS (true for a column without values).
void setShape(mst::data& item, const ColumnShape& shape)
{
    // Empty text rather than no key, so {{HIZA}} on a text column prints nothing instead of the
    // placeholder.
    item.set("HIZA", shape.numeric ? std::string("sag") : std::string());
    item.set("BOS", shape.empty ? mst::data::type::bool_true : mst::data::type::bool_false);
}

// The detail datasets of one master, with their rows grouped by the value that names a master row.
struct Detail {
    const ReportDataset* dataset;
    int masterColumn;
    QHash<QString, QList<QVariantList>> rowsByKey;
};

QList<Detail> detailsOf(const ReportDataset& master, const ReportData& data)
{
    QList<Detail> details;
    for (const ReportDataset& d : data.datasets()) {
        // A dataset is taken when its master is this one, by alias regardless of case; one naming
        // itself as its own master is skipped, since datasetRows would otherwise recurse into the
        // same dataset without end.
        if (!d.detailOf || d.detailOf->master.compare(master.alias, Qt::CaseInsensitive) != 0 ||
            d.alias.compare(master.alias, Qt::CaseInsensitive) == 0)
            continue;
        Detail detail{&d, master.columnIndex(d.detailOf->masterColumn), {}};
        const int link = d.columnIndex(d.detailOf->column);
        // A link column missing on either side drops the detail altogether, so its rows appear
        // only in its own top-level list.
        if (detail.masterColumn < 0 || link < 0)
            continue;
        for (const QVariantList& row : d.rows)
            detail.rowsByKey[row.value(link).toString()] << row;
        details << detail;
    }
    return details;
}

mst::data datasetRows(const ReportDataset& ds, const QList<ColumnShape>& shapes, const ReportData& data)
{
    // The detail rows are grouped once per list here, not once per master row.
    const QList<Detail> details = detailsOf(ds, data);
    mst::data rows{mst::data::type::list};
    int number = 0;
    for (const QVariantList& row : ds.rows) {
        mst::data item{mst::data::type::object};
        mst::data cells{mst::data::type::list};
        for (int c = 0; c < ds.columns.size(); ++c) {
            // Each value is formatted once and used twice: under its upper-cased column name and
            // as a DEGER cell in column order.
            const std::string text = utf8(formatReportValue(row.value(c)));
            item.set(utf8(ds.columns.at(c).toUpper()), text);
            mst::data cell{mst::data::type::object};
            cell.set("DEGER", text);
            setShape(cell, shapes.at(c));
            cells.push_back(cell);
        }
        // SATIRNO counts from 1 within this list only, so detail rows restart at 1 under every
        // master row.
        item.set("SATIRNO", std::to_string(++number));
        // A template that starts each row on a new page needs to know the first one.
        item.set("ILKSATIR", number == 1 ? mst::data::type::bool_true : mst::data::type::bool_false);
        item.set("HUCRELER", cells);
        // A master row holds its own detail rows under the detail's alias, which inside the
        // master's section hides the detail's full list.
        for (const Detail& detail : details) {
            ReportDataset own;
            own.alias = detail.dataset->alias;
            own.columns = detail.dataset->columns;
            // A master row without detail rows gets an empty list, "0" as its count and blank
            // totals, since datasetTotals sets blank text for each column of an empty dataset.
            own.rows = detail.rowsByKey.value(row.value(detail.masterColumn).toString());
            const std::string alias = utf8(own.alias.toUpper());
            // The nested rows are shaped from this master row's own detail rows, and the recursion
            // lets a detail carry its own details in turn.
            item.set(alias, datasetRows(own, columnShapes(own), data));
            item.set(alias + "_SAYI", std::to_string(own.rows.size()));
            item.set(alias + "_TOPLAM", datasetTotals(own));
        }
        rows.push_back(item);
    }
    return rows;
}

mst::data rootData(const ReportData& data, const RenderOptions& options)
{
    mst::data root{mst::data::type::object};
    // Every dataset, detail ones included, also gets its full list at the top level.
    for (const ReportDataset& ds : data.datasets()) {
        const std::string alias = utf8(ds.alias.toUpper());
        const QList<ColumnShape> shapes = columnShapes(ds);
        root.set(alias, datasetRows(ds, shapes, data));
        root.set(alias + "_SAYI", std::to_string(ds.rows.size()));
        const mst::data totals = datasetTotals(ds);
        root.set(alias + "_TOPLAM", totals);
        mst::data columns{mst::data::type::list};
        for (int i = 0; i < ds.columns.size(); ++i) {
            const QString& c = ds.columns.at(i);
            mst::data col{mst::data::type::object};
            col.set("SUTUN_ADI", utf8(c));
            col.set("BASLIK", utf8(commonCaption(c)));
            setShape(col, shapes.at(i));
            // The column's TOPLAM reuses the totals tree under the same upper-cased key and falls
            // back to empty text when the column has no total.
            const mst::data* total = totals.get(utf8(c.toUpper()));
            col.set("TOPLAM", total ? *total : mst::data(std::string()));
            columns.push_back(col);
        }
        root.set(alias + "_SUTUNLAR", columns);
        // ALIAS_BOS repeats each column's BOS flag keyed by column name, for templates that name
        // columns instead of walking ALIAS_SUTUNLAR.
        mst::data empty{mst::data::type::object};
        for (int i = 0; i < ds.columns.size(); ++i)
            empty.set(utf8(ds.columns.at(i).toUpper()),
                      shapes.at(i).empty ? mst::data::type::bool_true : mst::data::type::bool_false);
        root.set(alias + "_BOS", empty);
    }
    root.set("RAPORADI", utf8(options.reportName));
    root.set("BUGUN", utf8(formatDate(options.printedAt.date())));
    root.set("SAAT", utf8(options.printedAt.time().toString(QStringLiteral("HH:mm"))));
    // SAYFA and SAYFASAYISI render as the page tokens, which the page layout replaces with numbers
    // afterwards.
    root.set("SAYFA", pageToken);
    root.set("SAYFASAYISI", pageCountToken);
    return root;
}

QString translate(const QString& engineMessage)
{
    // Prefix match: the rest of the engine's message, such as a section name, follows the Turkish
    // text, so "Unclosed section \"X\"" becomes "Kapanmamış bölüm \"X\"".
    static const QList<std::pair<QString, QString>> texts{
        {QStringLiteral("Unclosed tag"), QStringLiteral("Kapanmamış etiket")},
        {QStringLiteral("Invalid set delimiter tag"), QStringLiteral("Geçersiz ayraç etiketi")},
        {QStringLiteral("Unopened section"), QStringLiteral("Açılmamış bölüm kapatılıyor:")},
        {QStringLiteral("Unclosed section"), QStringLiteral("Kapanmamış bölüm")},
    };
    for (const auto& [en, tr] : texts)
        if (engineMessage.startsWith(en))
            return tr + engineMessage.mid(en.size());
    return engineMessage;
}

TemplateError toError(const std::string& engineMessage, const std::string& source)
{
    TemplateError e;
    const QString msg = QString::fromStdString(engineMessage);
    // The engine's message may end in " at <offset>"; without that suffix the message is kept
    // whole and the error has no position, which text() shows as the bare message.
    static const QRegularExpression at(QStringLiteral(R"(^(.*) at (\d+)$)"));
    const auto m = at.match(msg);
    if (!m.hasMatch()) {
        e.message = translate(msg);
        return e;
    }
    e.message = translate(m.captured(1));
    const size_t offset = std::min<size_t>(m.captured(2).toULongLong(), source.size());
    const QString before = QString::fromUtf8(source.data(), qsizetype(offset));
    e.line = int(before.count(u'\n')) + 1;
    // With no newline lastIndexOf answers -1, so the column is the prefix length plus one.
    e.column = int(before.size() - (before.lastIndexOf(u'\n') + 1)) + 1;
    return e;
}

// Cuts the first <tag>...</tag> out of `html` and answers its inner HTML.
QString takeElement(QString& html, const QString& tag)
{
    // Built on each call because the tag varies; the lazy match ends at the first closing tag of
    // that name.
    const QRegularExpression re(QStringLiteral("<%1\\b[^>]*>(.*?)</%1\\s*>").arg(tag),
                                QRegularExpression::CaseInsensitiveOption |
                                    QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(html);
    if (!m.hasMatch())
        return {};
    // The whole element, tags included, leaves the html; with no match nothing is removed and
    // empty text is answered.
    html.remove(m.capturedStart(), m.capturedLength());
    return m.captured(1);
}

QString styles(const QString& html)
{
    static const QRegularExpression re(QStringLiteral("<style\\b[^>]*>.*?</style\\s*>"),
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::DotMatchesEverythingOption);
    // Whole <style> elements, tags included, are joined in document order so that a header or
    // footer laid out apart keeps the template's CSS.
    QString out;
    for (auto it = re.globalMatch(html); it.hasNext();)
        out += it.next().captured(0);
    return out;
}

} // namespace

QString TemplateError::text() const
{
    // A line of 0 marks an error without a position.
    if (line <= 0)
        return message;
    return QStringLiteral("Satır %1, sütun %2: %3").arg(line).arg(column).arg(message);
}

std::optional<TemplateError> checkTemplate(const QString& templateText)
{
    const std::string source = utf8(templateText);
    mst::mustache tmpl{source};
    // Parsing alone decides; nothing is rendered.
    if (tmpl.is_valid())
        return std::nullopt;
    return toError(tmpl.error_message(), source);
}

bool templateIsLandscape(const QString& templateText)
{
    static const QRegularExpression meta(QStringLiteral("<meta\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression name(QStringLiteral("name\\s*=\\s*[\"']?sayfa-yonu"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression landscape(QStringLiteral("content\\s*=\\s*[\"']?yatay"),
                                              QRegularExpression::CaseInsensitiveOption);
    // Only the first meta tag naming sayfa-yonu counts, and attribute order inside it does not
    // matter since name and content are searched separately; any content other than yatay, or no
    // such tag, means portrait.
    for (auto it = meta.globalMatch(templateText); it.hasNext();) {
        const QString tag = it.next().captured(0);
        if (name.match(tag).hasMatch())
            return landscape.match(tag).hasMatch();
    }
    return false;
}

ReportData withChartPictures(const ReportData& data, const std::function<QString(const ChartSpec&)>& draw)
{
    // The copy is answered even without draw, so callers always get data of their own.
    ReportData filled = data;
    if (!draw)
        return filled;
    for (const ReportData::Chart& chart : data.charts()) {
        const ReportDataset* row = data.find(chart.alias);
        const int picture = row ? row->columnIndex(ChartColumns::picture) : -1;
        // A chart whose dataset, picture column or rows are missing is left as it was.
        if (picture < 0 || row->rows.isEmpty())
            continue;
        QVariantList values = row->rows.first();
        values[picture] = draw(chart.spec);
        // The chart's dataset ends with a single row: its first, carrying the drawn picture.
        filled.replaceRows(chart.alias, {values});
    }
    return filled;
}

RenderedReport renderTemplate(const QString& templateText, const ReportData& data, const RenderOptions& options)
{
    RenderedReport out;
    // Orientation is read even for a broken template, so an error result still carries it.
    out.landscape = templateIsLandscape(templateText);
    const std::string source = utf8(templateText);
    mst::mustache tmpl{source};
    if (!tmpl.is_valid()) {
        out.error = toError(tmpl.error_message(), source);
        return out;
    }
    // Charts are drawn only once the template parses, so a syntax error costs no drawing.
    const mst::data root = rootData(withChartPictures(data, options.chartPicture), options);
    // ctx holds a pointer to root, which lives until the end of this function.
    ReportContext ctx(&root);
    const std::string rendered = tmpl.render(ctx);
    // Rendering can also leave the template invalid, so validity is checked again and the partial
    // text is dropped.
    if (!tmpl.is_valid()) {
        out.error = toError(tmpl.error_message(), source);
        return out;
    }
    // Missing names are reported only from a successful render.
    out.missing = ctx.missing();
    out.html = QString::fromStdString(rendered);
    out.body = out.html;
    // Styles are gathered from the full html, before the header and footer are cut from the body.
    const QString css = styles(out.html);
    const QString header = takeElement(out.body, QStringLiteral("header"));
    const QString footer = takeElement(out.body, QStringLiteral("footer"));
    // A blank header or footer leaves the field empty rather than holding the styles alone.
    if (!header.trimmed().isEmpty())
        out.header = css + header;
    if (!footer.trimmed().isEmpty())
        out.footer = css + footer;
    return out;
}

QString starterTemplate(const ReportData& data, const QString& title)
{
    // The starter is portrait, and its header and footer use the BUGUN, SAYFA and SAYFASAYISI
    // names that rootData fills.
    QString t = QStringLiteral("<html>\n<head>\n<meta name=\"sayfa-yonu\" content=\"dikey\">\n<style>\n"
                               "table { border-collapse: collapse; width: 100%; }\n"
                               "th, td { border: 1px solid #999; padding: 2px 4px; }\n"
                               "</style>\n</head>\n<body>\n"
                               "<header><b>%1</b> {{BUGUN}}</header>\n")
                    .arg(title.toHtmlEscaped());
    QStringList charts;
    for (const ReportData::Chart& c : data.charts())
        charts << c.alias.toUpper();
    for (const ReportDataset& ds : data.datasets()) {
        if (ds.alias.compare(QLatin1String("DMTBLBASLIK"), Qt::CaseInsensitive) == 0)
            continue;
        const QString a = ds.alias;
        // A chart dataset gets an image section instead of a table; aliases are compared
        // upper-cased.
        if (charts.contains(a.toUpper())) {
            t += QStringLiteral("{{#%1}}<p><img src=\"{{RESIM}}\" width=\"{{GENISLIK}}\" height=\"{{YUKSEKLIK}}\"></p>"
                                "{{/%1}}\n")
                     .arg(a);
            continue;
        }
        t += QStringLiteral("<table>\n<thead><tr>");
        for (const QString& c : ds.columns)
            t += QStringLiteral("<th>%1</th>").arg(c);
        t += QStringLiteral("</tr></thead>\n{{#%1}}\n<tr>").arg(a);
        for (const QString& c : ds.columns)
            t += QStringLiteral("<td>{{%1}}</td>").arg(c);
        t += QStringLiteral("</tr>\n{{/%1}}\n</table>\n<p>Kayıt sayısı: {{%1_SAYI}}</p>\n").arg(a);
    }
    t += QStringLiteral("<footer>Sayfa {{SAYFA}} / {{SAYFASAYISI}}</footer>\n</body>\n</html>\n");
    return t;
}

} // namespace zs
