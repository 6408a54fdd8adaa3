#pragma once

// The naming rules of the character data: Kangxi stroke counts and elements
// as naming practice counts them. Pure functions, so that the data build and
// its tests share one definition.

#include <QString>

#include <optional>

namespace qelvora::makedata {

// A radical/stroke index as Unihan writes it ("85.7", "96.-1", "120'.3"):
// Kangxi radical number and the strokes beyond the radical.
struct RadicalStroke {
    int radical = 0;
    int residual = 0;
};

// The first value of a kRSKangXi or kRSUnicode field; a simplified-radical
// mark (apostrophe) is dropped, so the radical counts in its full form.
std::optional<RadicalStroke> ParseRadicalStroke(const QString &field);

// Strokes of Kangxi radical 1–214 written in full (氵 as 水 = 4, 艹 as 艸 = 6,
// 阝 as 阜 = 8 or 邑 = 7, 辶 as 辵 = 7, 王 as 玉 = 5); 0 outside that range.
int FullRadicalStrokes(int radical);

// The count naming uses for a character whose counted form has the given
// radical/stroke index: 一 to 十 count as their value, every other character
// as its full radical plus the residual strokes.
int NamingStrokes(QChar character, const RadicalStroke &countedForm);

// The element naming practice gives a character: its radical's element when
// the radical is one of wood, water, fire, earth or metal, else by the initial
// of its main reading. Empty for a reading without letters.
QString NamingElement(int radical, const QString &mainReading);

// Tone marks removed and ü written as v ("lǘ" -> "lv").
QString PlainPinyin(const QString &reading);

} // namespace qelvora::makedata
