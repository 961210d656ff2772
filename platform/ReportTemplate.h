#pragma once

#include "base/Errors.h"

#include <QByteArray>
#include <QColor>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <vector>

// The report templates: text files a person can read and edit, in millimetres. A template
// names its page, its default font and the dataset it reads, then lists its bands, each with
// the texts, lines and boxes it draws:
//
//   pagina A4 verticale
//   margini 15 15 15 15                  # top, right, bottom, left
//   carattere "DejaVu Sans" 10
//   dati ReportSourceAgenda
//   fascia titolo
//     testo x=0 y=0 larghezza=180 dimensione=18 grassetto "Agenda"
//   fine
//   fascia riga separatore=#d0d4da
//     testo x=0 y=1 larghezza=20 "[Ora:hh.mm]"
//     testo x=22 y=1 larghezza=158 a_capo "[Commento]"
//   fine
//
// Texts hold fields of the dataset and variables by name in square brackets, with an optional
// format after a colon ("[GiornoSelezionato:dddd d MMMM yyyy]"), and the report's own values
// "[@Pagina]", "[@Pagine]", "[@Oggi]", "[@Riga]", "[@Righe]"; "[[" is a bracket.
namespace platform {

// A template that cannot be read or used: the message says where and what.
class EReportError : public EError
{
public:
    using EError::EError;
};

enum class ReportBandKind
{
    Title,   // "titolo": once, at the top of the first page
    Header,  // "intestazione": column heads, at the top of every page
    Detail,  // "riga": once per record
    Empty,   // "vuota": instead of the records when there are none
    Summary, // "riepilogo": after the last record, when there is one
    Footer   // "piede": at the bottom of every page
};

// A piece of a text: plain text, or a value by name with its format.
struct ReportTextPart
{
    bool isValue = false;
    QString text; // the text, or the value's name
    QString format;
};

enum class ReportElementKind
{
    Text,
    Line,
    Box
};

struct ReportElement
{
    ReportElementKind kind = ReportElementKind::Text;
    int line = 0; // where it stands in the file
    double x = 0, y = 0, width = 0, height = 0;
    // y counts from the bottom of the elements before it ("y=+2") instead of the band's top.
    bool yAfterPrevious = false;
    // Texts.
    std::vector<ReportTextPart> parts;
    QString fontFamily;
    double fontSize = 0;
    bool bold = false;
    bool italic = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool wrap = false;           // "a_capo": wraps and grows; otherwise each line is cut short
    bool skipEmptyLines = false; // "salta_righe_vuote": a line whose values are all empty goes
    bool capitalize = false;     // "maiuscola": each line begins with a capital
    QColor color = Qt::black;    // text, line or box border
    QColor background;           // invalid: none
    double thickness = 0.2;      // lines and box borders
};

struct ReportBand
{
    ReportBandKind kind = ReportBandKind::Detail;
    int line = 0;
    double height = 0;          // the least height; the elements may make it taller
    double padding = 0;         // "spazio": room under the lowest element
    QColor alternateBackground; // every other record
    QColor separator;           // a rule under each record
    std::vector<ReportElement> elements;
};

struct ReportTemplate
{
    QSizeF pageSize{210, 297};
    QMarginsF margins{15, 15, 15, 15};
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 10;
    QString dataSet;
    std::vector<ReportBand> bands;

    const ReportBand* band(ReportBandKind kind) const;
    double bodyWidth() const { return pageSize.width() - margins.left() - margins.right(); }
};

// The names of the report's own values, and whether a name is one of them.
bool isReportOwnValue(const QString& name);

// Reads a template from its text (UTF-8, or Windows-1252 when it is not UTF-8). Raises
// EReportError "riga N: ..." for the first thing that is wrong.
ReportTemplate parseReportTemplate(const QByteArray& text);

} // namespace platform
