#pragma once

#include "organiser/shell/Application.h"
#include "platform/MessageBox.h"
#include "tests/support/ProgramFolderTest.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

class QWidget;
class TContesto;
class TDC;
class TFormMainTarvo;

// The organiser built against a temporary program folder, with scripted message boxes, file
// dialogs and shell. A test starts only the modules it needs (all of them, as the program
// does, when it names none); the shared context with the data module and the main window
// always come. The message loop never runs: tests show the main window (its first showing
// does the real start) and drive the windows directly.
class OrganiserTest : public ProgramFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the context, the main window, the modules and their windows, as the program does
    // at start. A start that ends the program leaves nothing made: the end is recorded.
    void avvia(const std::vector<TCreaModulo>& moduli = moduliOrganizzatore());
    // The same, then the main window's first showing.
    void avviaEMostra(const std::vector<TCreaModulo>& moduli = moduliOrganizzatore());
    // Destroys everything, as the end of the program does.
    void chiudi();
    bool avviato() const { return m_app != nullptr; }

    TApplicazione& app();
    TContesto& contesto();
    TDC& DC();
    TFormMainTarvo& principale();
    // A module's window by name; nothing when it was not made.
    QWidget* finestra(const char* nome);
    // The module of that name and class; the test fails without it.
    template <class M> M& modulo(const char* nome);

    QString percorso(const QString& relative) const { return filePath(relative); }
    void creaFile(const QString& relative, const QByteArray& bytes = QByteArray());
    // The value of a configuration key, or "<none>" when it is missing.
    QString valoreIni(const QString& section, const QString& key) const;
    void scriviIni(const QString& section, const QString& key, const QString& value);

    // The recorded boxes, and as "caption: text"; prendiMessaggi also clears them.
    static QList<platform::RecordedMessage>& messaggi();
    static QStringList testiMessaggi();
    static QStringList prendiMessaggi();

private:
    std::unique_ptr<TApplicazione> m_app;
};

template <class M> M& OrganiserTest::modulo(const char* nome)
{
    auto* m = dynamic_cast<M*>(app().modulo(QString::fromLatin1(nome)));
    if (!m) {
        ADD_FAILURE() << "no module " << nome;
        throw std::runtime_error(std::string("missing module ") + nome);
    }
    return *m;
}

// Every file under a folder with its bytes, by relative path.
std::map<QString, QByteArray> contenutoCartella(const QString& folder);
