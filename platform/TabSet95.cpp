/*
 * Draws a vertical column of tabs whose captions stay upright. The style draws each tab's shape
 * with its text removed, and the caption is then drawn over it, bold for the chosen tab. Tab sizes
 * come from the caption's width and one line's height. Key presses change the choice directly or
 * by a caption's first character, and keys they do not handle go to QTabBar.
 */
#include "platform/TabSet95.h"

#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStyleOptionTab>
#include <QStylePainter>

namespace platform {

TTabSet95::TTabSet95(QWidget* parent) : QTabBar(parent)
{
    setShape(QTabBar::RoundedWest);
    setExpanding(false);
    setDrawBase(false);
    setUsesScrollButtons(true);
    setFocusPolicy(Qt::StrongFocus);
}

// Example: a caption 30 pixels wide in a font 15 pixels high gives 44×18. A caption narrower than
// the font height is widened to that height first.
QSize TTabSet95::tabSizeHint(int index) const
{
    const QFontMetrics metriche = fontMetrics();
    const int larghezza = qMax(metriche.horizontalAdvance(tabText(index)), metriche.height());
    return QSize(larghezza + 14, metriche.height() + 3);
}

// Equal to the full hint, so tabs that do not fit are scrolled to rather than shrunk.
QSize TTabSet95::minimumTabSizeHint(int index) const
{
    return tabSizeHint(index);
}

void TTabSet95::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    // The chosen tab last, so that it stands over its neighbours.
    const int scelta = currentIndex();
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < count(); ++i) {
            // Pass 0 draws every tab except the chosen one, and pass 1 draws only the chosen one.
            // With no chosen tab (-1), pass 1 draws nothing.
            if ((i == scelta) != (pass == 1))
                continue;
            QStyleOptionTab opzione;
            initStyleOption(&opzione, i);
            const QString testo = opzione.text;
            // Cleared so that the style draws only the shape and not its own caption.
            opzione.text.clear();
            painter.drawControl(QStyle::CE_TabBarTabShape, opzione);
            QFont carattere = font();
            carattere.setBold(i == scelta);
            painter.setFont(carattere);
            painter.setPen(palette().color(isTabEnabled(i) ? QPalette::Active : QPalette::Disabled,
                                           QPalette::WindowText));
            painter.drawText(opzione.rect, Qt::AlignCenter, testo);
            if (i == scelta && hasFocus()) {
                QStyleOptionFocusRect fuoco;
                fuoco.initFrom(this);
                fuoco.rect = opzione.rect.adjusted(3, 2, -3, -2);
                painter.drawPrimitive(QStyle::PE_FrameFocusRect, fuoco);
            }
        }
    }
}

void TTabSet95::keyPressEvent(QKeyEvent* event)
{
    int nuova = -1;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        nuova = currentIndex() - 1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        nuova = currentIndex() + 1;
        break;
    case Qt::Key_Home:
        nuova = 0;
        break;
    case Qt::Key_End:
        nuova = count() - 1;
        break;
    default: {
        const QString testo = event->text();
        if (testo.size() == 1 && testo[0].isPrint() && !testo[0].isSpace()) {
            for (int i = 0; i < count() && nuova < 0; ++i)
                if (tabText(i).startsWith(testo, Qt::CaseInsensitive))
                    nuova = i;
        }
        if (nuova < 0) {
            QTabBar::keyPressEvent(event);
            return;
        }
    }
    }
    // A move past either end (Up on the first tab gives -1) changes nothing, yet the key is still
    // accepted.
    if (nuova >= 0 && nuova < count())
        setCurrentIndex(nuova);
    event->accept();
}

} // namespace platform
