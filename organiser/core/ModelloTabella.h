#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <vector>

class TMemTable;
namespace platform {
class TDBGrid;
}

// One column of a grid over a record table: the field it shows and its title.
struct TColonnaTabella
{
    QString campo;
    QString titolo;
};

// A record table as rows and columns for a data grid. The rows follow the table's current
// order (its sort, once sorted) and show each field's text as the table gives it (dates in
// the short date form). The table does not report its changes: whoever changes it calls
// aggiorna() afterwards. The current row is the table's current record, both ways.
class TModelloTabella : public QAbstractTableModel
{
    Q_OBJECT
public:
    TModelloTabella(TMemTable& tabella, std::vector<TColonnaTabella> colonne,
                    QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The field shown in the column.
    const QString& campo(int colonna) const;

    // Reads the table again after it changed, then shows its current record as current.
    void aggiorna();
    // The table's current record as a row; -1 when there is none.
    int rigaCorrente() const;
    // Makes the record of that row the table's current one.
    void vaiARiga(int riga);

    // Shows the table in the grid: the row the user moves to becomes the current record, and
    // every refresh makes the current record the grid's current row. Errors of the table are
    // shown over the grid.
    void collega(platform::TDBGrid& griglia);

signals:
    // The table was read again; its current record is at that row (-1: none).
    void aggiornato(int rigaCorrente);

private:
    TMemTable& m_tabella;
    std::vector<TColonnaTabella> m_colonne;
    int m_righe = 0;
};
