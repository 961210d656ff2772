#include "organiser/core/CategorieAppunti.h"

#include "organiser/core/Supporto.h"

void TCategorieAppunti::SetNomi(const QStringList& nomi)
{
    m_nomi = nomi;
    emit cambiate();
}

QString TCategorieAppunti::Cartella()
{
    return percorsoProgramma(QStringLiteral("Appunti"));
}

QString TCategorieAppunti::File(const QString& nome)
{
    return Cartella() + u'/' + nome + QStringLiteral(".ctg");
}
