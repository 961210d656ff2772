#include "organiser/addressbook/Iniziali.h"

namespace addressbook {

namespace {

const QString Altro = QStringLiteral("#");

// The letter from A to Z that a character stands for, or none.
QChar letteraDi(QChar c)
{
    // The accented forms: their canonical decomposition starts with the plain letter.
    const QChar base = QString(c).normalized(QString::NormalizationForm_D).at(0).toUpper();
    if (base >= u'A' && base <= u'Z')
        return base;
    switch (base.unicode()) {
    case 0x00C6: // Æ
        return u'A';
    case 0x00D0: // Ð
        return u'D';
    case 0x00D8: // Ø
    case 0x0152: // Œ
        return u'O';
    case 0x00DF: // ß
    case 0x1E9E: // ẞ
        return u'S';
    default:
        return QChar();
    }
}

} // namespace

const QStringList& schede()
{
    static const QStringList tutte = [] {
        QStringList s;
        for (char c = 'A'; c <= 'Z'; ++c)
            s << QString(QChar(c));
        s << Altro;
        return s;
    }();
    return tutte;
}

QString schedaDi(const QString& denominazione)
{
    if (denominazione.isEmpty())
        return Altro;
    const QChar lettera = letteraDi(denominazione.front());
    return lettera.isNull() ? Altro : QString(lettera);
}

} // namespace addressbook
