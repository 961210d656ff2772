#pragma once

#include "organiser/printing/SorgenteReport.h"
#include "platform/Report.h"

#include <QDate>
#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QPushButton;
class TMemTable;
namespace platform {
class TReportPreview;
}

// The print preview, shown modally (maximised) for every print: the report component with
// the three datasets the templates read, the preview area, and the buttons to print, choose
// the printer, zoom and leave. It keeps the last prepared pages until the next print.
class TFormAnteprimaStampa : public QDialog
{
    Q_OBJECT
public:
    // Where the report's variables come from: the calendar's day and the open category.
    struct TVariabili
    {
        std::function<QDate()> GiornoSelezionato;
        std::function<QString()> Categoria;
    };

    TFormAnteprimaStampa(TMemTable& agendaAusiliaria, TMemTable& appunti, TMemTable& rubrica,
                         const TVariabili& variabili, QWidget* parent = nullptr);
    ~TFormAnteprimaStampa() override;

    platform::TReport& Report() { return m_report; }
    platform::TReportPreview* Anteprima() const { return m_anteprima; }
    // The printer the pages go to; "Imposta" chooses it.
    QPrinter& Stampante() { return *m_stampante; }

    // Loads the template, prepares its pages and shows them; raises platform::EReportError
    // for a template that cannot be used, with nothing shown.
    void MostraReport(const QString& modello);
    // The engine's question for a variable: "GiornoSelezionato" and "Categoria".
    bool ReportGetValue(const QString& nome, QVariant& valore) const;

    void PulsanteStampaClick();
    void ImpostaStampanteClick();
    void AvantiBottoneClick();
    void NormaleClick();
    void IndietroBottoneClick();
    void EsciClick();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // "Esci" stays 12 pixels from the right edge, whatever the width.
    void posizionaEsci();
    void aggiornaStato();
    bool scegliStampante();

    TVariabili m_variabili;
    TSorgenteReport m_sorgenteAgenda;
    TSorgenteReport m_sorgenteAppunti;
    TSorgenteReport m_sorgenteRubrica;
    platform::TReport m_report;
    std::unique_ptr<QPrinter> m_stampante;
    // The width of the page follows the window's until the zoom is changed by hand.
    bool m_adattaLarghezza = true;

    QWidget* m_pannello;
    QPushButton* m_pulsanteStampa;
    QPushButton* m_impostaStampante;
    QPushButton* m_avanti;
    QPushButton* m_normale;
    QPushButton* m_indietro;
    QPushButton* m_esci;
    QLabel* m_stato;
    platform::TReportPreview* m_anteprima;
};
