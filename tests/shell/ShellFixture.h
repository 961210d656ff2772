/*
 * Shared fixture for the shell tests, built on OrganiserTest with the whole organiser started. It
 * adds typed access to the agenda module and to the preferences window. RegistroViste stands in
 * for the agenda views and appends the name of each operation asked of it to a list the caller
 * owns.
 */
#pragma once

#include "organiser/agenda/AgendaViews.h"
#include "organiser/agenda/ModuloAgenda.h"
#include "organiser/shell/Preferenze.h"
#include "platform/FineProgramma.h"
#include "tests/support/OrganiserTest.h"

#include <QStringList>

// The shell's tests run the whole organiser, every module in place.
class ShellTest : public OrganiserTest
{
protected:
    agenda::TModuloAgenda& agenda() { return modulo<agenda::TModuloAgenda>("agenda"); }
    TFormPreferenze& preferenze()
    {
        // The window is cast and dereferenced without a check, so this accessor fits only starts
        // that include FormPreferenze.
        return *static_cast<TFormPreferenze*>(finestra("FormPreferenze"));
    }
};

// Agenda views that record which operations the agenda module asked of them.
class RegistroViste : public IAgendaViews
{
public:
    explicit RegistroViste(QStringList& registro) : m_registro(registro) {}
    void SincronizzaSelettori() override { m_registro << "SincronizzaSelettori"; }
    void AggiornaListaAppuntamenti() override { m_registro << "AggiornaListaAppuntamenti"; }
    void PreparaModifica() override { m_registro << "PreparaModifica"; }
    void Btn1GClick() override { m_registro << "Btn1GClick"; }
    void Btn7GClick() override { m_registro << "Btn7GClick"; }
    void Btn1MClick() override { m_registro << "Btn1MClick"; }
    void GrigliaCalendarioChange() override { m_registro << "GrigliaCalendarioChange"; }
    void VaiAOggi() override { m_registro << "VaiAOggi"; }
    void AggiornaListaScadenze() override { m_registro << "AggiornaListaScadenze"; }

private:
    // The list is held by reference, so it must outlive the views object.
    QStringList& m_registro;
};
