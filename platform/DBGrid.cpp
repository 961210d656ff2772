#include "platform/DBGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyledItemDelegate>

namespace platform {

namespace {

// Row titles that show only the indicator: a small triangle beside the current row.
class TIndicatoreRiga : public QHeaderView
{
public:
    explicit TIndicatoreRiga(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        painter->save();
        QStyleOptionHeader opzioni;
        initStyleOption(&opzioni);
        opzioni.rect = rect;
        opzioni.section = logicalIndex;
        opzioni.text.clear();
        style()->drawControl(QStyle::CE_Header, &opzioni, painter, this);
        painter->restore();

        const auto* griglia = static_cast<const TDBGrid*>(parentWidget());
        if (logicalIndex != griglia->rigaCorrente())
            return;
        const int lato = qMin(rect.width(), rect.height()) / 3;
        const QPoint centro = rect.center();
        const QPolygon freccia({QPoint(centro.x() - lato / 2, centro.y() - lato),
                                QPoint(centro.x() + lato / 2 + 1, centro.y()),
                                QPoint(centro.x() - lato / 2, centro.y() + lato)});
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(palette().color(QPalette::ButtonText));
        painter->drawPolygon(freccia);
        painter->restore();
    }
};

// A cell holds one line: the line breaks of a longer text show as blanks.
class TCellaSuUnaRiga : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The base delegate has already made the line feeds line separators.
        option->text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        for (QChar interruzione : {QChar(u'\n'), QChar(u'\r'), QChar(QChar::LineSeparator),
                                   QChar(QChar::ParagraphSeparator)})
            option->text.replace(interruzione, u' ');
    }
};

} // namespace

TDBGrid::TDBGrid(QWidget* parent) : QTableView(parent)
{
    setVerticalHeader(new TIndicatoreRiga(this));
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(14);
    verticalHeader()->setSectionsClickable(true);
    verticalHeader()->setAccessibleName(QStringLiteral("Indicatore di riga"));

    QHeaderView* titoli = horizontalHeader();
    titoli->setSectionResizeMode(QHeaderView::Interactive);
    titoli->setSectionsClickable(true);
    titoli->setSectionsMovable(false);
    titoli->setHighlightSections(false);
    titoli->setSortIndicatorShown(false);
    titoli->setStretchLastSection(true);
    titoli->setAccessibleName(QStringLiteral("Titoli delle colonne"));
    // A title click sorts (the owner decides how); whole-row selection keeps it from choosing
    // a column of cells.
    connect(titoli, &QHeaderView::sectionClicked, this, &TDBGrid::TitleClick);

    setItemDelegate(new TCellaSuUnaRiga(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // Choosing every row has no meaning in a grid of one current row.
    setCornerButtonEnabled(false);
    setAlternatingRowColors(false);
    // Tab leaves the grid for the next control; the arrows move between the rows.
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::StrongFocus);

    connect(this, &QAbstractItemView::clicked, this, &TDBGrid::CellClick);
}

int TDBGrid::rigaCorrente() const
{
    const QModelIndex corrente = currentIndex();
    return corrente.isValid() ? corrente.row() : -1;
}

void TDBGrid::impostaRigaCorrente(int riga)
{
    m_quieto = true;
    if (!model() || riga < 0 || riga >= model()->rowCount()) {
        selectionModel()->clear();
    } else {
        const int colonna = qMax(currentIndex().column(), 0);
        const QModelIndex indice = model()->index(riga, colonna);
        selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect |
                                                      QItemSelectionModel::Rows);
        scrollTo(indice);
    }
    m_quieto = false;
    verticalHeader()->viewport()->update();
}

void TDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    verticalHeader()->viewport()->update();
    if (!m_quieto && current.isValid() && current.row() != previous.row())
        emit rigaScelta(current.row());
}

void TDBGrid::keyPressEvent(QKeyEvent* event)
{
    QTableView::keyPressEvent(event);
    // Enter stays with the grid: passed on, it would press the window's default button (add a
    // record, say) while the user only meant the row.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->accept();
}

void TDBGrid::keyReleaseEvent(QKeyEvent* event)
{
    QTableView::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
        emit KeyUp(event->key(), event->modifiers());
}

} // namespace platform
