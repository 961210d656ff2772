#pragma once

#include <QDialog>
#include <QIcon>
#include <array>

class QListWidget;
class QPushButton;

// The mail log: the outcome of every notice mail of this run, one line each, in the order they
// came, with the success or failure icon. It lives in memory only; no line is ever removed.
class TFormLog : public QDialog
{
    Q_OBJECT
public:
    explicit TFormLog(QWidget* parent = nullptr);

    QListWidget* ListaLog() const { return m_listaLog; }

    // Appends "<time of day>: Successo - <text>" or "...: Fallito - ...".
    void AddLog(const QString& testo, bool successo);
    // The icon of line `index`: 0 (success) when the word between its first ": " and its
    // first " - " is "Successo", otherwise 1 (failure).
    int ListaLogGetImageIndex(int index) const;
    void ConfermaClick();

private:
    QListWidget* m_listaLog;
    QPushButton* m_conferma;
    // ListaImmagini: the success and the failure icon.
    std::array<QIcon, 2> m_listaImmagini;
};
