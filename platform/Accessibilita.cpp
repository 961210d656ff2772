/*
 * Gives assistive tools an interface for three of the program's own widgets by installing a Qt
 * accessibility factory. A section list and a month table each become a widget whose children are
 * their entries, one per section or per day. A month calendar becomes a single control whose value
 * is its chosen date. An entry has no QObject of its own, so its interface is made only when asked
 * for, registered with QAccessible and kept by index until the widget forgets them all.
 * installaAccessibilita must run before those widgets are asked about, and it installs the factory
 * only once.
 */
#include "platform/Accessibilita.h"

#include "platform/CCalendar.h"
#include "platform/SectionListBox.h"
#include "platform/StringsCalendar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QRegularExpression>
#include <map>

namespace {

// Drops the <B> and </B> tags in any letter case, so a detail line is read as plain words:
// "<b>Ore</b> 9" becomes "Ore 9".
QString senzaMarcatura(QString testo)
{
    // Static, so the pattern is compiled once and reused for every detail line.
    static const QRegularExpression grassetto(QStringLiteral("</?B>"),
                                              QRegularExpression::CaseInsensitiveOption);
    return testo.remove(grassetto);
}

// One entry (a section, a day) of a list widget: an item the widget does not hold as an
// object of its own. It lives as long as its widget has that many entries.
class TVoceAccessibile : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // A QPointer turns null when the widget is deleted, which makes isValid false instead of
    // leaving a dangling pointer.
    TVoceAccessibile(QWidget* widget, int indice) : m_widget(widget), m_indice(indice) {}

    // The index is checked against the widget's count at the time of the call, because an entry
    // can outlive a shrink: with 4 sections left, index 4 is no longer valid.
    bool isValid() const override { return m_widget && m_indice < conteggio(); }
    // An entry has no QObject of its own, so it reports none.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_widget ? m_widget->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_widget);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        // The local rectangle is in the coordinates of areaDelWidget and is mapped to the screen.
        // An empty one, meaning the entry is not shown, gives an empty rectangle rather than a
        // point mapped from the origin.
        const QRect locale = rettangolo();
        return locale.isEmpty()
                   ? QRect()
                   : QRect(areaDelWidget()->mapToGlobal(locale.topLeft()), locale.size());
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the action interface is offered, so tools can press or toggle an entry.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

protected:
    virtual int conteggio() const = 0;
    virtual QRect rettangolo() const = 0;
    // By default, rectangles are taken in the widget's coordinates. The section list overrides
    // this with its viewport, so its section rectangles are mapped from there.
    virtual QWidget* areaDelWidget() const { return m_widget; }

    QPointer<QWidget> m_widget;
    int m_indice;
};

class TSezioneAccessibile : public TVoceAccessibile
{
public:
    using TVoceAccessibile::TVoceAccessibile;

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name:
            // The name is the section's caption. The description is its detail lines, stripped of
            // tags and joined with "; ".
            return lista()->SectionCaption(m_indice);
        case QAccessible::Description: {
            QStringList dettagli;
            for (const QString& d : lista()->SectionDetails(m_indice))
                dettagli << senzaMarcatura(d);
            return dettagli.join(QStringLiteral("; "));
        }
        default:
            return {};
        }
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.selectable = true;
        s.focusable = true;
        s.selected = lista()->SelectedSection() == m_indice;
        // A section counts as focused only while the list itself has the focus and that section is
        // the focused one.
        s.focused = lista()->hasFocus() && lista()->FocusedSection() == m_indice;
        // A section with no detail lines has nothing to open, so it is not reported as expandable.
        s.expandable = !lista()->SectionDetails(m_indice).isEmpty();
        s.expanded = lista()->IsExpanded(m_indice);
        // A section whose rectangle is empty, such as one scrolled out of view, is reported as
        // invisible.
        s.invisible = rettangolo().isEmpty();
        return s;
    }
    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }
    void doAction(const QString& action) override
    {
        if (!isValid())
            return;
        // Press activates the section, and toggle opens it.
        if (action == pressAction())
            lista()->ActivateSection(m_indice);
        else if (action == toggleAction())
            lista()->OpenSection(m_indice);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    platform::TSectionListBox* lista() const
    {
        // A static cast is used because the factory makes this interface only for a
        // TSectionListBox.
        return static_cast<platform::TSectionListBox*>(m_widget.data());
    }
    int conteggio() const override { return lista()->SectionCount(); }
    QRect rettangolo() const override { return lista()->SectionRect(m_indice); }
    QWidget* areaDelWidget() const override { return lista()->viewport(); }
};

class TGiornoAccessibile : public TVoceAccessibile
{
public:
    using TVoceAccessibile::TVoceAccessibile;

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        // Entry indices start at 0 and day numbers at 1: index 0 is day 1 of the month shown.
        const QDate giorno(calendario()->Year(), calendario()->Month(), m_indice + 1);
        switch (t) {
        case QAccessible::Name:
            // The name is the full date, with the weekday and month names of the default locale.
            return QLocale().toString(giorno, QStringLiteral("dddd d MMMM yyyy"));
        case QAccessible::Description:
            return calendario()->Lines(m_indice + 1).join(QStringLiteral(" "));
        default:
            return {};
        }
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        // A day reports only that it can take the focus; no selection or visibility is worked out.
        s.focusable = true;
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        // Pressing a day chooses it in the table.
        if (isValid() && action == pressAction())
            calendario()->ChooseDay(m_indice + 1);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    platform::TStringsCalendar* calendario() const
    {
        return static_cast<platform::TStringsCalendar*>(m_widget.data());
    }
    int conteggio() const override { return calendario()->DaysInMonth(); }
    QRect rettangolo() const override { return calendario()->DayRect(m_indice + 1); }
};

// A widget whose entries are its children for assistive tools; the entries' interfaces are made
// when first asked for and dropped when the widget's entries change.
template <class Voce> class TElencoAccessibile : public QAccessibleWidget
{
public:
    TElencoAccessibile(QWidget* widget, QAccessible::Role ruolo) : QAccessibleWidget(widget, ruolo)
    {
    }
    ~TElencoAccessibile() override { dimentica(); }

    // The count is read from the widget on every call, so a new number of entries is seen at once.
    int childCount() const override { return conteggio(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= conteggio())
            return nullptr;
        // The interface is made the first time its index is asked for and registered with
        // QAccessible. Only its Id is kept, so later calls return the same object and a screen
        // reader sees a stable entry.
        auto trovata = m_voci.find(index);
        if (trovata == m_voci.end())
            trovata =
                m_voci
                    .emplace(index,
                             QAccessible::registerAccessibleInterface(new Voce(widget(), index)))
                    .first;
        return QAccessible::accessibleInterface(trovata->second);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Only interfaces already made are searched; any interface a tool holds was made through
        // child().
        for (const auto& [index, id] : m_voci)
            if (QAccessible::accessibleInterface(id) == child)
                return index;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Walks every entry, making the missing interfaces, and returns the first whose screen
        // rectangle holds the point. x and y are therefore screen coordinates.
        for (int i = 0; i < conteggio(); ++i) {
            QAccessibleInterface* voce = child(i);
            if (voce && voce->rect().contains(x, y))
                return voce;
        }
        return nullptr;
    }

    void dimentica()
    {
        // Deletes each registered interface and empties the map, so the next child() builds fresh
        // entries for the widget's current contents.
        for (const auto& [index, id] : m_voci)
            QAccessible::deleteAccessibleInterface(id);
        m_voci.clear();
    }

protected:
    virtual int conteggio() const = 0;

private:
    // Mutable because the const child() fills it.
    mutable std::map<int, QAccessible::Id> m_voci;
};

class TListaAccessibile : public TElencoAccessibile<TSezioneAccessibile>
{
public:
    explicit TListaAccessibile(platform::TSectionListBox* lista)
        : TElencoAccessibile(lista, QAccessible::List)
    {
        // The list itself is the context, so the connection ends with the widget. Any change of
        // sections drops every cached entry.
        QObject::connect(lista, &platform::TSectionListBox::sectionsChanged, lista,
                         [this] { dimentica(); });
    }

private:
    int conteggio() const override
    {
        return static_cast<platform::TSectionListBox*>(widget())->SectionCount();
    }
};

class TMeseAccessibile : public TElencoAccessibile<TGiornoAccessibile>
{
public:
    explicit TMeseAccessibile(platform::TStringsCalendar* calendario)
        : TElencoAccessibile(calendario, QAccessible::Table)
    {
    }

private:
    int conteggio() const override
    {
        return static_cast<platform::TStringsCalendar*>(widget())->DaysInMonth();
    }
};

// A month calendar: one control whose value is the chosen day.
class TCalendarioAccessibile : public QAccessibleWidget
{
public:
    // The calendar as a whole. Its Value is the chosen date in long form, and every other text
    // comes from QAccessibleWidget.
    explicit TCalendarioAccessibile(platform::TCCalendar* calendario)
        : QAccessibleWidget(calendario, QAccessible::Table)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        const auto* calendario = static_cast<platform::TCCalendar*>(widget());
        if (t == QAccessible::Value)
            return QLocale().toString(calendario->Date(), QStringLiteral("dddd d MMMM yyyy"));
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* fabbrica(const QString&, QObject* object)
{
    // The class name is ignored and qobject_cast decides. Any other object gets null, so Qt uses
    // its default interface.
    if (auto* lista = qobject_cast<platform::TSectionListBox*>(object))
        return new TListaAccessibile(lista);
    if (auto* mese = qobject_cast<platform::TStringsCalendar*>(object))
        return new TMeseAccessibile(mese);
    if (auto* calendario = qobject_cast<platform::TCCalendar*>(object))
        return new TCalendarioAccessibile(calendario);
    return nullptr;
}

} // namespace

namespace platform {

void installaAccessibilita()
{
    // The static flag makes repeated calls do nothing, so the factory is installed only once.
    static bool installata = false;
    if (!installata) {
        installata = true;
        QAccessible::installFactory(&fabbrica);
    }
}

} // namespace platform
