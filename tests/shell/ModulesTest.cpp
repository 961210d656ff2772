// The shell and its modules: the order windows are made in, the first showing of each module,
// and the commands modules bind to the main window.
#include "tests/shell/ShellFixture.h"

#include "base/Errors.h"
#include "organiser/core/Principale.h"
#include "organiser/core/Supporto.h"
#include "organiser/shell/Main.h"
#include "platform/FormPlacement.h"
#include "tests/support/FindChild.h"
#include "tests/support/QtPrinters.h"

#include <QDialog>
#include <QToolButton>

namespace {

// What the modules below were asked to do, in order.
QStringList g_registro;

// A module with the windows and commands it is given, recording everything the shell asks.
class ModuloDiProva : public TModulo
{
public:
    // The handler is bound when the module is made, so modules made one after another stack their
    // handlers on the same BtnStampa command. Each handler records only its module's name, so a
    // single click shows which handlers ran and in what order.
    ModuloDiProva(QString nome, QStringList finestre, IPrincipale& principale,
                  std::function<void()> primaVisualizzazione = {})
        : m_nome(std::move(nome)), m_finestre(std::move(finestre)),
          m_primaVisualizzazione(std::move(primaVisualizzazione))
    {
        principale.suComando(QStringLiteral("BtnStampa"),
                             [this] { g_registro << "BtnStampa " + m_nome; });
    }

    QString nome() const override { return m_nome; }

    // Each entry pairs a window name with a factory that records "crea <name>" when the shell
    // calls it. This record is how the first test sees the creation order. The dialog gets the
    // main window as parent and the name as objectName, so finestra(name) can find it later.
    std::vector<TFinestra> finestre() override
    {
        std::vector<TFinestra> elenco;
        for (const QString& f : m_finestre)
            elenco.push_back({f, [f](QWidget* principale) {
                                  g_registro << "crea " + f;
                                  auto finestra = std::make_unique<QDialog>(principale);
                                  finestra->setObjectName(f);
                                  return finestra;
                              }});
        return elenco;
    }

    // The recorded text depends only on whether ReadVersionState() returns 0 at the moment this
    // module's turn comes. The tests expect "dopo la versione" for every module, which ties each
    // module's first showing to a point after the version step.
    void primaVisualizzazione() override
    {
        // What the configuration says when the module's turn comes.
        g_registro << "prima " + m_nome + " " +
                          (ReadVersionState() == 0 ? QStringLiteral("dopo la versione")
                                                   : QStringLiteral("prima della versione"));
        // The record is written before the optional callback runs. So a module whose callback
        // throws still appears in g_registro.
        if (m_primaVisualizzazione)
            m_primaVisualizzazione();
    }

private:
    QString m_nome;
    QStringList m_finestre;
    std::function<void()> m_primaVisualizzazione;
};

// Module A mixes FormLog, which the test expects among the organiser's own ordered windows, with
// FormAggiuntaA, which it expects after them. B and C mix their windows the same way.
std::unique_ptr<TModulo> creaA(TContesto&, IPrincipale& principale)
{
    return std::make_unique<ModuloDiProva>("A", QStringList{"FormLog", "FormAggiuntaA"},
                                           principale);
}

std::unique_ptr<TModulo> creaB(TContesto&, IPrincipale& principale)
{
    return std::make_unique<ModuloDiProva>("B", QStringList{"FormRubrica", "FormPuliziaAgenda"},
                                           principale);
}

std::unique_ptr<TModulo> creaC(TContesto&, IPrincipale& principale)
{
    return std::make_unique<ModuloDiProva>("C", QStringList{"FormAggiuntaC", "FormAppunti"},
                                           principale);
}

// A module whose first showing fails.
std::unique_ptr<TModulo> creaGuasto(TContesto&, IPrincipale& principale)
{
    // This module has no windows. Its first showing records itself and then throws EError.
    return std::make_unique<ModuloDiProva>("guasto", QStringList{}, principale, [] {
        throw EError(QStringLiteral("Il modulo non parte"));
    });
}

// A module whose handler for the shared command fails.
std::unique_ptr<TModulo> creaComandoGuasto(TContesto&, IPrincipale& principale)
{
    // The failing handler is bound before the module's constructor binds D's recording handler, so
    // it runs first for module D. The test expects "BtnStampa D" to be recorded anyway.
    principale.suComando(QStringLiteral("BtnStampa"),
                         [] { throw EError(QStringLiteral("Stampa non riuscita")); });
    return std::make_unique<ModuloDiProva>("D", QStringList{}, principale);
}

// A module that asks for a command the main window does not have.
std::unique_ptr<TModulo> creaComandoSconosciuto(TContesto&, IPrincipale& principale)
{
    // Binding to a command name the main window lacks is expected to make the TApplicazione
    // constructor throw EError.
    principale.suComando(QStringLiteral("BtnInesistente"), [] {});
    return std::make_unique<ModuloDiProva>("E", QStringList{}, principale);
}

class ModulesTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // g_registro is a global shared by every test here, so it is emptied on each SetUp, after
        // the base SetUp has run.
        g_registro.clear();
    }
};

TEST_F(ModulesTest, WindowsAreMadeInTheOrganisersOrderThenTheOthersInModuleOrder)
{
    // Expected order: FormRubrica, FormAppunti, FormLog and FormPuliziaAgenda come first, though
    // they come from B, C, A and B, because they follow the organiser's order. The rest follow
    // module order: FormAggiuntaA from A, then FormAggiuntaC from C.
    avvia({&creaA, &creaB, &creaC});
    EXPECT_EQ(g_registro,
              QStringList({"crea FormRubrica", "crea FormAppunti", "crea FormLog",
                           "crea FormPuliziaAgenda", "crea FormAggiuntaA", "crea FormAggiuntaC"}));
    for (const char* nome : {"FormRubrica", "FormLog", "FormAggiuntaC"}) {
        ASSERT_NE(finestra(nome), nullptr) << nome;
        EXPECT_EQ(finestra(nome)->parent(), &principale()) << nome;
    }
    // With only these modules given, no FormPreferenze exists.
    EXPECT_EQ(finestra("FormPreferenze"), nullptr);
}

TEST_F(ModulesTest, EachModulesFirstShowingRunsOnceInOrderAfterTheVersionCheck)
{
    avvia({&creaA, &creaB, &creaC});
    // Clearing here drops the creation records, so only first-showing records remain.
    g_registro.clear();
    principale().show();
    // Hiding and showing again must not run any module's first showing a second time.
    principale().hide();
    principale().show();
    EXPECT_EQ(g_registro, QStringList({"prima A dopo la versione", "prima B dopo la versione",
                                       "prima C dopo la versione"}));
}

TEST_F(ModulesTest, AModuleThatCannotStartEndsTheStartWithItsMessage)
{
    avvia({&creaA, &creaGuasto, &creaC});
    g_registro.clear();
    principale().show();

    // The error text reaches the message with a "Tarvo: " prefix and a final period.
    EXPECT_EQ(testiMessaggi(), QStringList({"Tarvo: Il modulo non parte."}));
    EXPECT_EQ(g_registro,
              QStringList({"prima A dopo la versione", "prima guasto dopo la versione"}));
    // Module C's first showing never runs. The start asks to end with exit code 1, and window
    // placement saving is turned off.
    EXPECT_TRUE(platform::terminateRequested());
    EXPECT_EQ(platform::terminateExitCode(), 1);
    EXPECT_FALSE(platform::placementSavingEnabled());
}

TEST_F(ModulesTest, ACommandRunsEveryHandlerBoundToItEvenAfterOneFails)
{
    avviaEMostra({&creaA, &creaComandoGuasto, &creaC});
    g_registro.clear();
    // One click reaches all three handlers in binding order. D's failure becomes one message but
    // neither stops C's handler nor asks the program to end.
    findChildNamed<QToolButton>(&principale(), "BtnStampa")->click();
    EXPECT_EQ(g_registro, QStringList({"BtnStampa A", "BtnStampa D", "BtnStampa C"}));
    EXPECT_EQ(testiMessaggi(), QStringList({"Tarvo: Stampa non riuscita."}));
    EXPECT_FALSE(platform::terminateRequested());
}

TEST_F(ModulesTest, ACommandTheMainWindowDoesNotHaveIsRefusedAtStart)
{
    EXPECT_THROW(TApplicazione({&creaA, &creaComandoSconosciuto}), EError);
}

} // namespace
