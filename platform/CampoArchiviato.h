#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace platform {

// A field whose text is stored. Stored texts are Windows-1252, so a character it cannot hold
// (Greek, Japanese, an emoji) is refused as it is typed or pasted: it never reaches the field,
// and a short explanation shows beside it. Every window calls this for each stored field.
void campoArchiviato(QLineEdit* campo);
void campoArchiviato(QPlainTextEdit* campo);
// Whether the field is one (for the checks that walk every window).
bool eCampoArchiviato(const QWidget* campo);

// The explanation shown for the characters refused.
QString spiegazioneCaratteriRifiutati(const QString& rifiutati);

} // namespace platform
