/*
 * Reads and writes the texts a language file holds for a window's components, keyed
 * "Window.Component.Property". GetTextAndCaption and SetTextAndCaption walk a list of name and
 * class pairs and find each component through componenteDi. They take its properties from
 * proprietaLingua and pass each one to testoComponente or impostaTestoComponente. Those pick the
 * widget's own text, tool tip, status tip or entries by its Qt type. A component with no text of
 * its own keeps its caption in a dynamic "caption" property.
 */
#include "platform/TestiComponenti.h"

#include "base/TestiLingua.h"
#include "platform/Components.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QVariant>

#include <cstring>

namespace platform {

namespace {

const QString Caption = QStringLiteral("Caption");
const QString Hint = QStringLiteral("Hint");
const QString Text = QStringLiteral("Text");
const QString Items = QStringLiteral("Items");

// A panel shows no caption of its own here; one set by a language file is kept with it.
constexpr const char* CaptionPannello = "caption";

// Seven classes take Caption and Hint; TComboBox is handled apart in proprietaLingua.
bool classeConBarra(const char* classe)
{
    for (const char* c : {"TLabel", "TBitBtn", "TSpeedButton", "TRxSpeedButton", "TGroupBox",
                          "TPanel", "TMenuItem"})
        if (std::strcmp(classe, c) == 0)
            return true;
    return false;
}

// The search is depth first, in child order, and the first match found is returned. A child window
// can itself be the match; only what lies inside it is skipped.
QObject* cercaIn(QObject* padre, const QString& nome, const char* classe)
{
    for (QObject* figlio : padre->children()) {
        if (figlio->objectName() == nome && std::strcmp(componentClass(figlio), classe) == 0)
            return figlio;
        // Another window is not part of this one; its pop-up menus are.
        auto* widget = qobject_cast<QWidget*>(figlio);
        if (widget && widget->isWindow() && !qobject_cast<QMenu*>(widget))
            continue;
        if (QObject* trovato = cercaIn(figlio, nome, classe))
            return trovato;
    }
    return nullptr;
}

// The types are checked in this order. Anything else, such as a panel, answers from the "caption"
// property, which is empty when none was ever set, so GetTextAndCaption writes no line for it.
QString didascalia(const QObject* c)
{
    if (auto* label = qobject_cast<const QLabel*>(c))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(c))
        return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(c))
        return group->title();
    if (auto* action = qobject_cast<const QAction*>(c))
        return action->text();
    if (auto* menu = qobject_cast<const QMenu*>(c))
        return menu->title();
    return c->property(CaptionPannello).toString();
}

void impostaDidascalia(QObject* c, const QString& valore)
{
    if (auto* label = qobject_cast<QLabel*>(c))
        label->setText(valore);
    else if (auto* button = qobject_cast<QAbstractButton*>(c))
        button->setText(valore);
    else if (auto* group = qobject_cast<QGroupBox*>(c))
        group->setTitle(valore);
    else if (auto* action = qobject_cast<QAction*>(c))
        action->setText(valore);
    else if (auto* menu = qobject_cast<QMenu*>(c))
        menu->setTitle(valore);
    else
        c->setProperty(CaptionPannello, valore);
}

// A menu entry's hint is its status text: its tool tip would repeat its caption.
QString suggerimento(const QObject* c)
{
    if (auto* action = qobject_cast<const QAction*>(c))
        return action->statusTip();
    if (auto* widget = qobject_cast<const QWidget*>(c))
        return widget->toolTip();
    return {};
}

void impostaSuggerimento(QObject* c, const QString& valore)
{
    if (auto* action = qobject_cast<QAction*>(c)) {
        action->setStatusTip(valore);
        return;
    }
    // Anything that is neither an action nor a widget takes no hint. Example: a button whose tool
    // tip and accessible name are both "Stampa", given the hint "Print", gets "Print" for both; a
    // differing accessible name is left alone.
    auto* widget = qobject_cast<QWidget*>(c);
    if (!widget)
        return;
    // A picture button is named by its hint: the new hint is its new name.
    if (!widget->toolTip().isEmpty() && widget->accessibleName() == widget->toolTip())
        widget->setAccessibleName(valore);
    widget->setToolTip(valore);
}

void impostaVoci(QComboBox* lista, const QStringList& voci)
{
    struct Voce
    {
        QIcon icona;
        QVariant dato;
    };
    // Icons and data are kept by position. Example: three entries with data 10, 20 and 30, given
    // two new names, become two entries with data 10 and 20; a fourth name would come in with no
    // icon or data.
    std::vector<Voce> prima;
    for (int i = 0; i < lista->count(); ++i)
        prima.push_back({lista->itemIcon(i), lista->itemData(i)});
    // Blocks the list's signals until the function returns, so neither the rebuild nor the final
    // clearing of the choice reports a change.
    const QSignalBlocker blocco(lista);
    lista->clear();
    for (qsizetype i = 0; i < voci.size(); ++i) {
        if (i < static_cast<qsizetype>(prima.size()))
            lista->addItem(prima[i].icona, voci[i], prima[i].dato);
        else
            lista->addItem(voci[i]);
    }
    lista->setCurrentIndex(-1);
}

} // namespace

QStringList proprietaLingua(const char* classe)
{
    // Checked first, because TComboBox is not among the classes with a caption.
    if (std::strcmp(classe, "TComboBox") == 0)
        return {Text, Hint, Items};
    if (classeConBarra(classe))
        return {Caption, Hint};
    return {};
}

QObject* componenteDi(QWidget* finestra, const QString& nome, const char* classe)
{
    // The window itself may be the component asked for.
    if (finestra->objectName() == nome && std::strcmp(componentClass(finestra), classe) == 0)
        return finestra;
    return cercaIn(finestra, nome, classe);
}

QString testoComponente(const QObject* c, const QString& proprieta)
{
    // A hint is read the same way for every class, drop-down lists included.
    if (proprieta == Hint)
        return suggerimento(c);
    if (auto* lista = qobject_cast<const QComboBox*>(c)) {
        if (proprieta == Text)
            return lista->currentText();
        if (proprieta == Items) {
            QStringList voci;
            for (int i = 0; i < lista->count(); ++i)
                voci << lista->itemText(i);
            return TTestiLingua::valoreVoci(voci);
        }
        return {};
    }
    // A drop-down list asked for Caption, or any other class asked for Text or Items, gives an
    // empty string.
    return proprieta == Caption ? didascalia(c) : QString();
}

void impostaTestoComponente(QObject* c, const QString& proprieta, const QString& valore)
{
    if (proprieta == Hint) {
        impostaSuggerimento(c, valore);
        return;
    }
    // For a list that cannot be edited, Text chooses the entry with exactly that text. findText
    // gives -1 when there is none, which leaves no entry chosen.
    if (auto* lista = qobject_cast<QComboBox*>(c)) {
        if (proprieta == Items)
            impostaVoci(lista, TTestiLingua::vociDaValore(valore));
        else if (proprieta == Text && lista->isEditable())
            lista->setEditText(valore);
        else if (proprieta == Text)
            lista->setCurrentIndex(lista->findText(valore));
        return;
    }
    if (proprieta == Caption)
        impostaDidascalia(c, valore);
}

void GetTextAndCaption(QWidget* finestra, const std::vector<TComponenteLingua>& componenti,
                       QStringList& righe)
{
    for (const TComponenteLingua& voce : componenti) {
        // Components that are not found in the window are passed over without a line.
        const QObject* c = componenteDi(finestra, QString::fromLatin1(voce.nome), voce.classe);
        if (!c)
            continue;
        for (const QString& proprieta : proprietaLingua(voce.classe)) {
            const QString testo = testoComponente(c, proprieta);
            // Empty texts give no line, so a window read back never produces a line that would
            // empty a text.
            if (!testo.isEmpty())
                righe << finestra->objectName() + u'.' + QString::fromLatin1(voce.nome) + u'.' +
                             proprieta + u'=' + testo;
        }
    }
}

void SetTextAndCaption(QWidget* finestra, const std::vector<TComponenteLingua>& componenti,
                       const TTestiLingua& testi)
{
    for (const TComponenteLingua& voce : componenti) {
        QObject* c = componenteDi(finestra, QString::fromLatin1(voce.nome), voce.classe);
        if (!c)
            continue;
        for (const QString& proprieta : proprietaLingua(voce.classe)) {
            const auto valore = testi.valore(finestra->objectName() + u'.' +
                                             QString::fromLatin1(voce.nome) + u'.' + proprieta);
            if (valore)
                impostaTestoComponente(c, proprieta, *valore);
        }
    }
}

} // namespace platform
