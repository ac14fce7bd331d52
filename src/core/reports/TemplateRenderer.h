#pragma once

#include "reports/ReportData.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zs {

// Where a template is broken: 1-based line and column of the tag, and a Turkish description.
struct TemplateError {
    int line = 0;
    int column = 0;
    QString message;
    QString text() const; // "Satır 3, sütun 12: Kapanmamış bölüm \"DMQDEPO\""
};

// Values a template sees besides the datasets.
struct RenderOptions {
    QString reportName;  // {{RAPORADI}}
    QDateTime printedAt; // {{BUGUN}} and {{SAAT}}
    // Draws a chart of the data as a picture for <img src>: a "data:" URL. Without it a chart's
    // RESIM stays empty (core has no painter; the program and zoltavik-cli give one, src/charts).
    std::function<QString(const ChartSpec&)> chartPicture;
};

// A template filled with data, split for page layout: the body, the page header and footer
// (repeated on every page, with the page tokens still in them) and the page orientation.
struct RenderedReport {
    QString html;   // the whole rendered text, as the designer shows it
    QString body;   // without <header> and <footer>
    QString header; // the inner HTML of <header>, with the template's styles
    QString footer;
    bool landscape = false;
    QStringList missing; // names the template asked for that the data does not hold
    std::optional<TemplateError> error;
};

// Page-number tokens in the rendered header and footer; the page layout replaces them.
inline constexpr const char* pageToken = "##SAYFA##";
inline constexpr const char* pageCountToken = "##SAYFASAYISI##";

// Fills a Mustache template with the report's datasets. Every dataset is a list of rows under
// its alias, with its row count under ALIAS_SAYI, the sums of its numeric columns under
// ALIAS_TOPLAM.COLUMN and its columns under ALIAS_SUTUNLAR (SUTUN_ADI the name, BASLIK its Turkish
// caption, TOPLAM); each row also carries SATIRNO, ILKSATIR (true on the first row only) and
// HUCRELER (its values in column order, DEGER).
// Columns and cells both carry HIZA ("sag" for a column of numbers) and BOS (true for a column
// with no value at all), so a generic template right-aligns amounts and leaves empty columns out;
// ALIAS_BOS.COLUMN tells the same of a named column ({{^DMQDEPO_BOS.BARKOD}}...{{/DMQDEPO_BOS.BARKOD}}).
// Each row of a master dataset also carries its detail rows under the detail's alias, with their own
// _SAYI and _TOPLAM, so that {{#DMT_DEF}} {{STOKKODU}} {{#DMQGIRIS}}...{{/DMQGIRIS}} {{/DMT_DEF}}
// prints every card with its own lines. Names are
// found regardless of case. A name the data does not hold is printed as "[NAME?]" so the writer sees it; a syntax error
// renders nothing and says where.
RenderedReport renderTemplate(const QString& templateText, const ReportData& data, const RenderOptions& options);

// The data with each chart's picture drawn into its RESIM (the data as it was without `draw`): a
// window that renders one report many times draws its charts once.
ReportData withChartPictures(const ReportData& data, const std::function<QString(const ChartSpec&)>& draw);

// Syntax check only (the designer refuses to save a broken template).
std::optional<TemplateError> checkTemplate(const QString& templateText);

// True when the template asks for landscape pages (<meta name="sayfa-yonu" content="yatay">).
bool templateIsLandscape(const QString& templateText);

// A plain starting template that lists every dataset of `data` with all its columns.
QString starterTemplate(const ReportData& data, const QString& title);

} // namespace zs
