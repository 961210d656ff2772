#pragma once

#include "organiser/shell/Lingue.h"
#include "organiser/shell/Main.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/FileBytes.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QStringList>

// The whole organiser with its language files in Langs/ under the test's program folder.
class LingueTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // No upgrade question at the first showing.
        scriviIni("Generale", "Versione", "0.2");
    }

    TLingue& lingue() { return *principale().Lingue(); }

    // A covered window by name, or nothing when it does not exist now.
    QWidget* coperta(const QString& nome)
    {
        return nome == QLatin1String("FormMainTarvo") ? &principale() : app().finestra(nome);
    }

    // Every handled text of the covered windows as the lines of a language file, in order.
    QStringList testi()
    {
        QStringList righe;
        for (const TFinestraLingua& f : TLingue::FinestreCoperte())
            if (QWidget* finestra = coperta(f.nome))
                platform::GetTextAndCaption(finestra, f.componenti, righe);
        return righe;
    }

    void scriviLingua(const QString& nome, const QByteArray& contenuto)
    {
        creaFile(QStringLiteral("Langs/") + nome + QStringLiteral(".lng"), contenuto);
    }
    QByteArray leggiLingua(const QString& nome)
    {
        return readFileBytes(percorso(QStringLiteral("Langs/") + nome + QStringLiteral(".lng")));
    }
    void carica(const QString& nome, const QByteArray& contenuto)
    {
        scriviLingua(nome, contenuto);
        lingue().CaricaLingua(nome);
    }
    QByteArray salva(const QString& nome)
    {
        lingue().SalvaLingua(nome);
        return leggiLingua(nome);
    }
};

// The lines without those of the drop-down lists' edit texts, which loading a file leaves
// without a choice.
inline QStringList senzaScelte(QStringList righe)
{
    righe.removeIf([](const QString& riga) {
        static const QRegularExpression testo(QStringLiteral("^[^=]*\\.Text="));
        return testo.match(riga).hasMatch();
    });
    return righe;
}

// The lines of a language file's bytes.
inline QStringList righeDi(const QByteArray& byte)
{
    QStringList righe = QString::fromLatin1(byte).split(QStringLiteral("\r\n"));
    if (!righe.isEmpty() && righe.last().isEmpty())
        righe.removeLast();
    return righe;
}
