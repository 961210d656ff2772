#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class QObject;
class QWidget;
class TTestiLingua;

// The texts a language file replaces: the caption and hint of labels, buttons, group boxes,
// panels and menu entries, the text, hint and entries of drop-down lists. Only components of
// exactly those classes take part (a component's class is the one it was designed with, see
// Components.h); check boxes, edit fields and the rest keep their texts.
namespace platform {

// A component of a window as a language file names it.
struct TComponenteLingua
{
    const char* nome;
    const char* classe;
};

// The properties of a class in the order a language file lists them ("Caption", "Hint";
// "Text", "Hint", "Items" for a drop-down list), none for a class that is not handled.
QStringList proprietaLingua(const char* classe);

// The component of the window with this name and exactly this class, looked for among the
// window's own parts (another window inside it, such as a dialog it owns, is not searched;
// its menus are). Null when there is none.
QObject* componenteDi(QWidget* finestra, const QString& nome, const char* classe);

// A component's text for a property; an "Items" value has each entry followed by "$".
QString testoComponente(const QObject* componente, const QString& proprieta);
// Replaces a component's text. "Items" replaces the list's entries (an entry keeps the
// picture and data of the one it replaces) and leaves no entry chosen. A hint that was
// also a picture button's accessible name renames it.
void impostaTestoComponente(QObject* componente, const QString& proprieta, const QString& valore);

// Appends "Window.Component.Property=value" for each non-empty text of the listed components
// of the window, in the list's order.
void GetTextAndCaption(QWidget* finestra, const std::vector<TComponenteLingua>& componenti,
                       QStringList& righe);
// Gives each listed component of the window the texts the file holds for it. A component the
// file has no line for keeps its texts; a line with an empty value empties the text.
void SetTextAndCaption(QWidget* finestra, const std::vector<TComponenteLingua>& componenti,
                       const TTestiLingua& testi);

} // namespace platform
