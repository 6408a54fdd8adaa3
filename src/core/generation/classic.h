#pragma once

#include <QString>
#include <QStringList>

#include <random>

namespace qelvora {

class TextGridModel;

// The program's one random source, seeded once when it is first used.
std::mt19937 &RandomSource();

// One character of a list drawn at random, every row with the same chance;
// empty text for an empty list.
QString RandomCharacter(const QStringList &list, std::mt19937 &random);

// What a classic generation takes from the personal settings.
struct ClassicInputs {
    QString surname;
    bool singleName = false;
    QString fixedCharacter; // empty: no fixed character takes effect
    QString fixedPosition;  // "一" or "二"
};

// The classic grid holds 5 columns of 81 names, filled column by column.
constexpr int kClassicColumns = 5;
constexpr int kClassicRows = 81;

// Fills the classic grid with 405 random names of the list.
void GenerateClassicNames(TextGridModel &grid, const QStringList &list, const ClassicInputs &inputs,
                          std::mt19937 &random);

} // namespace qelvora
