/*
 * Shows a TMemTable as a Qt table model: the row count is the table's ordered record count, cached
 * at construction and by aggiorna(), and the columns come from the given list. Cells read the
 * table live, by field name and ordered position. collega() ties a grid to the model both ways.
 */
#include "organiser/core/ModelloTabella.h"

#include "organiser/recordstore/Memtable.h"
#include "platform/DBGrid.h"
#include "platform/Protetto.h"

TModelloTabella::TModelloTabella(TMemTable& tabella, std::vector<TColonnaTabella> colonne,
                                 QObject* parent)
    : QAbstractTableModel(parent), m_tabella(tabella), m_colonne(std::move(colonne))
{
    m_righe = int(m_tabella.orderedCount(true));
}

int TModelloTabella::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_righe;
}

int TModelloTabella::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_colonne.size());
}

QVariant TModelloTabella::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= columnCount())
        return {};
    // The table may have changed since the last refresh: nothing is read past its end, and a
    // field is found by name, since a load may have replaced the fields.
    if (std::size_t(index.row()) >= m_tabella.orderedCount(true))
        return {};
    const TField* campo = m_tabella.FindField(m_colonne[std::size_t(index.column())].campo);
    if (!campo)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // The row is a position in the table's order; orderedId turns it into the record whose
        // field text is shown, for display and tooltip alike.
        return m_tabella.valueText(m_tabella.orderedId(std::size_t(index.row()), true),
                                   campo->Index());
    case Qt::TextAlignmentRole:
        // Text and date fields align left; every other type aligns right.
        if (isTextType(campo->DataType()) || campo->DataType() == ftDate)
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TModelloTabella::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_colonne[std::size_t(section)].titolo;
    return {};
}

const QString& TModelloTabella::campo(int colonna) const
{
    return m_colonne.at(std::size_t(colonna)).campo;
}

void TModelloTabella::aggiorna()
{
    // The row count is cached between begin and end of the reset; the current row is announced
    // only afterwards, when views already hold the new count.
    beginResetModel();
    m_righe = int(m_tabella.orderedCount(true));
    endResetModel();
    emit aggiornato(rigaCorrente());
}

int TModelloTabella::rigaCorrente() const
{
    return m_tabella.CurrentRecordId() < 0 ? -1 : m_tabella.CursorPosition();
}

void TModelloTabella::vaiARiga(int riga)
{
    // The cursor moves only when the row differs from the current one, so choosing the current row
    // again leaves the table untouched.
    if (riga != rigaCorrente())
        m_tabella.SetCursorPosition(riga);
}

void TModelloTabella::collega(platform::TDBGrid& griglia)
{
    griglia.setModel(this);
    connect(&griglia, &platform::TDBGrid::rigaScelta, this, [this, &griglia](int riga) {
        // The move runs under eseguiProtetto with the grid, so a table error is shown over the
        // grid instead of escaping the signal.
        platform::eseguiProtetto(&griglia, [&] { vaiARiga(riga); });
    });
    connect(this, &TModelloTabella::aggiornato, &griglia, &platform::TDBGrid::impostaRigaCorrente);
    griglia.impostaRigaCorrente(rigaCorrente());
}
