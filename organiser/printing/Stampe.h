#pragma once

#include <QDate>
#include <QString>
#include <functional>

class QWidget;
class TFormAnteprimaStampa;
class TMemTable;

// The three print commands: the appointments of the calendar's day, the notes of the open
// category and the open address book, each through its template under "Reports" and the
// preview window.
class TStampe
{
public:
    TStampe(TMemTable& agenda, TMemTable& agendaAusiliaria, std::function<QDate()> giorno);

    void setAnteprima(TFormAnteprimaStampa* anteprima) { m_anteprima = anteprima; }
    // The window the messages stand over.
    void setFinestra(QWidget* finestra) { m_finestra = finestra; }

    // The main window's BtnStampa.
    void StampaGiorno();
    void StampaAppunti();
    void StampaRubrica();

    // Fills TabellaAgendaAusiliaria with the day's appointments (time, comment, description),
    // in time order; empty when the day has none.
    void CopiaGiorno(const QDate& giorno);

private:
    // The template's path, or an empty text once its absence has been reported.
    QString modello(const QString& relativo);
    void mostra(const QString& percorso);

    TMemTable& m_agenda;
    TMemTable& m_agendaAusiliaria;
    std::function<QDate()> m_giorno;
    TFormAnteprimaStampa* m_anteprima = nullptr;
    QWidget* m_finestra = nullptr;
};
