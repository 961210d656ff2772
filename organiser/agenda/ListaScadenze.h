#pragma once

#include <QObject>

class IPromemoria;
class TMemTable;
namespace platform {
class TPannelloTitolato;
class TSectionListBox;
} // namespace platform
namespace agenda {
class TCampiAgenda;
}

// "Appuntamenti di oggi": today's appointments below the calendar, whatever day the views
// show, and with them every pending reminder. Both are rebuilt together from the table
// (AggiornaListaScadenze): the reminders of today's appointments and those of tomorrow's whose
// notice reaches back into today. A double-click on an entry opens its reminder window.
class TListaScadenze : public QObject
{
    Q_OBJECT
public:
    // `promemoria` is read at every use: the reminders may come and go with their module.
    TListaScadenze(TMemTable& agenda, IPromemoria* const& promemoria,
                   platform::TPannelloTitolato* pannello, QObject* parent = nullptr);

    platform::TSectionListBox* ListaScadenze() const { return m_lista; }

    void AggiornaListaScadenze();
    void ListaScadenzeSectionDblClk(int index);

private:
    void promemoriaDelRecord(const agenda::TCampiAgenda& campi, bool domani);

    TMemTable& m_agenda;
    IPromemoria* const& m_promemoria;
    platform::TSectionListBox* m_lista;
};
