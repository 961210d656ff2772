/*
 * Draws the address book's pictures from SVG resources through platform::svgIcon, tinted with a
 * colour where one is given. The colour marks share one drawing and differ only in the colour kept
 * beside each mark's name in a fixed table. The index checks are in the public functions, because
 * grado itself does none.
 */
#include "organiser/addressbook/ImmaginiRubrica.h"

#include "platform/SvgImages.h"

namespace addressbook {

namespace {

struct TGrado
{
    const char* nome;
    QColor colore;
};

// Takes an index already checked to lie in 0..NumeroGradi-1; the position in the table is the
// mark's number, for example 2 gives "Rosso".
const TGrado& grado(int indice)
{
    static const TGrado gradi[NumeroGradi] = {
        {"Verde", QColor(0x3f, 0xa3, 0x4d)}, {"Giallo", QColor(0xe6, 0xc0, 0x1c)},
        {"Rosso", QColor(0xd3, 0x38, 0x3a)}, {"Blu", QColor(0x2f, 0x6c, 0xd0)},
        {"Rosa", QColor(0xe8, 0x7c, 0xb8)},  {"Arancio", QColor(0xf0, 0x8a, 0x24)}};
    return gradi[indice];
}

} // namespace

QIcon icona(const char* nome, const QColor& colore)
{
    return platform::svgIcon(
        QStringLiteral(":/addressbook/icons/%1.svg").arg(QString::fromLatin1(nome)), colore,
        {16, 18, 20, 24, 32});
}

QString nomeGrado(int indice)
{
    if (indice < 0 || indice >= NumeroGradi)
        return QString();
    return QString::fromLatin1(grado(indice).nome);
}

QIcon iconaGrado(int indice)
{
    if (indice < 0 || indice >= NumeroGradi)
        return QIcon();
    // One drawing, in each mark's colour.
    return platform::svgIcon(QStringLiteral(":/addressbook/icons/grado.svg"), grado(indice).colore,
                             {14, 16, 20, 24});
}

} // namespace addressbook
