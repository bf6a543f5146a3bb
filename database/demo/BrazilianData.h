#pragma once

#include "database/demo/Random.h"

#include <QDate>
#include <QList>
#include <QString>

// Realistic Brazilian master data for the demo database: cities with their
// IBGE codes and states, names, products, vehicle models and the check
// digits of the fiscal documents (CNPJ, CPF, CT-e access key).
namespace korva::demo::brazil {

struct City
{
    int ibge;
    const char *name;
    const char *uf;
};
const QList<City> &cities();

struct VehicleModel
{
    const char *description;
    const char *rollingType; // '03' tractor unit, '01' truck, '00' trailer
    int goalCategory;
};
const QList<VehicleModel> &tractorModels();
const QList<VehicleModel> &truckModels();
const QList<VehicleModel> &trailerModels();

struct GoalCategory
{
    int id;
    const char *description;
};
const QList<GoalCategory> &goalCategories();

QString personName(Random &r);
QString companyName(Random &r, QString *fantasy);
QString product(Random &r);

// Formatted documents with valid check digits.
QString cnpj(Random &r, QString *digitsOut = nullptr);
QString cnpjFromRoot(qint64 root8, int branch, QString *digitsOut = nullptr);
QString cpf(Random &r);
QString cnh(Random &r);
QString plate(Random &r);
int stateCode(const QString &uf);
// 44-digit CT-e access key.
QString cteAccessKey(int stateCode, const QDate &issue, const QString &cnpjDigits, int series,
                     qint64 number, qint64 randomCode);

} // namespace korva::demo::brazil
