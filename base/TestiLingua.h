#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// A language file: one "Window.Component.Property=value" line per text, Windows-1252. Lines
// may end in CR LF, CR or LF; a line without "=" says nothing; only the first "=" of a line
// ends the name, so a value may hold "=" of its own. Names compare without regard to letter
// case and the first line of a name counts.
class TTestiLingua
{
public:
    TTestiLingua() = default;
    static TTestiLingua daByte(const QByteArray& contenuto);

    // The value of a name, or nothing when no line names it.
    std::optional<QString> valore(const QString& nome) const;
    int size() const { return static_cast<int>(m_valori.size()); }

    // The lines as a language file holds them: Windows-1252, each ended by CR LF. A text of
    // several lines stays several lines; reading it back keeps the first.
    static QByteArray inByte(const QStringList& righe);

    // A drop-down list's entries as an "Items" value: each entry followed by "$".
    static QString valoreVoci(const QStringList& voci);
    // The entries of an "Items" value: the text before each "$" (possibly empty) is an entry;
    // what follows the last "$" is dropped.
    static QStringList vociDaValore(const QString& valore);

private:
    QHash<QString, QString> m_valori; // by case-folded name
};
