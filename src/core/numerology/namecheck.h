#pragma once

// Names a parent would not choose although they score well: a name that is an
// everyday word, sounds like an unlucky, vulgar or ridiculous word, doubles one
// character in a boy's name, or is made of two grammar characters. And the
// order of names of equal score that puts the names a parent would choose
// first.

#include "core/numerology/largearray.h"
#include "core/numerology/packedkeys.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qelvora {

class CharTable;
class DataStore;

// A word of the homophone list, or the name of an infamous person: py holds
// its syllables joined by single spaces, each with its tone as a digit after
// it ("di4 yu4"; 5 for the neutral tone). Syllables without a digit ("du zi
// teng", as older data files hold them) match any tone.
struct HomophoneWord {
    QString word;
    QString py;
    QString reason; // for a person: a short note on who it was
    bool strong = false;
};

enum class NameFlagKind { Person, Homophone, Word, Grammar, Doubled };

struct NameFlag {
    NameFlagKind kind;
    QString reason; // one sentence for the user, without a full stop
};

// When a run of a name sounds like a word of the list, or a full name like
// an infamous person's. Initials and finals always match exactly (the
// toneless syllables are equal); then the tones are compared syllable by
// syllable, and a neutral tone on either side matches any tone (肚子疼 dù zi
// téng meets 杜子腾 dù zǐ téng). How many syllables may differ in tone:
// `slack` for a word of two syllables, `strongSlack` for a word marked strong,
// `personSlack` for a person's name of two syllables, and `longSlack` for
// anything of three or four (朱逸群 zhū yì qún is heard as 猪一群 zhū yī qún:
// three syllables alike carry the word through one tone; two rarely do, 彦辉
// yàn huī is not 烟灰 yān huī). Words from an older data file have no tones
// and match in any tone.
//
// The rule in force (the defaults) was chosen from the figures of
// tools/namecheck-rules on the evaluation sets under tests/namecheck/eval
// (305 awkward names, 4 755 ordinary ones; 2 017 words, 104 people): recall
// on the awkward names, false flags on the ordinary ones (any flag; in
// brackets the sound checks alone):
//
//   rule                                       recall   false flags
//   no tones (as before)                        98.4 %   1.98 % (1.62 %)
//   tones equal, neutral any                    97.0 %   0.55 % (0.17 %)
//   ... strong words one tone off               97.7 %   0.55 % (0.17 %)
//   ... and 3+ syllables one off (in force)     97.7 %   0.55 % (0.17 %)
//   ... and people of two syllables one off     97.7 %   0.55 % (0.17 %)
//   one tone off for every word                 98.4 %   1.22 % (0.86 %)
//   in force, but the neutral tone exact        89.8 %   0.53 % (0.15 %)
//
// Tones take most false flags away (the sound checks' from 1.62 % to 0.17 %)
// for 4 of 305 awkward names; the strong words' one tone off wins 2 of them
// back at no cost; one tone off everywhere wins the other 2 for five times
// the false flags; a neutral tone that must match exactly loses many true ones (狐狸精
// hú li jīng). The set has no long run one tone off, so that allowance costs
// nothing measured; it stays for what people hear (猪一群 with 一 yī or yì).

struct ToneRule {
    int slack = 0;
    int longSlack = 1;
    int strongSlack = 1;
    int personSlack = 0;
    bool neutralMatchesAny = true;
};

// The lists the checker works from, as the data file holds them.
struct NameCheckLists {
    QStringList words;               // everyday words (2 to 4 characters) that names should not be
    QList<HomophoneWord> homophones; // words a name should not sound like
    QList<HomophoneWord> people;     // infamous people a full name should not sound like
    QString grammarCharacters;       // characters whose main use is grammatical
    QStringList givenNames;          // given names that are words but ordinary names too (建国)
    QStringList attestedPairs;       // given names of grammar characters that are good names (以沫)
};

class NameChecker {
public:
    NameChecker() = default;
    // words: everyday words (2 to 4 characters) that names should not be;
    // grammarCharacters: characters whose main use is grammatical.
    NameChecker(const CharTable &chars, const QStringList &words, const QList<HomophoneWord> &homophones,
                const QString &grammarCharacters);
    NameChecker(const CharTable &chars, const NameCheckLists &lists, const ToneRule &rule = {});
    // From the tables 常用词语, 谐音词语, 谐音人物, 虚字, 常见人名 and 虚字名字;
    // an older data file without some of them gives a checker without their
    // checks (without any: one that flags nothing), and one whose 谐音词语
    // lacks the tones compares the syllables without them.
    static NameChecker FromStore(DataStore &store, const CharTable &chars);
    static NameCheckLists ListsFromStore(DataStore &store);

    // Every reason against the name, the strongest first. The first
    // surnameLength characters of fullName are the surname; the doubled
    // character counts only for a boy.
    QList<NameFlag> check(QStringView fullName, int surnameLength, bool male) const;
    bool flagged(QStringView fullName, int surnameLength, bool male) const;
    // A given name of two grammar characters, or of one with another, that
    // the attested pairs hold (以沫, 未央).
    bool attestedPair(QStringView given) const;

private:
    struct Parts;
    // A homophone or person of the lists, as the look-ups compare it.
    struct Sounding {
        std::array<std::uint8_t, 4> tones{}; // 0 or 5: any tone
        int slack = 0;
        int next = -1; // the next entry of the same toneless reading
    };
    bool scan(const Parts &p, QList<NameFlag> *out) const;
    Parts split(QStringView fullName, int surnameLength, bool male) const;
    std::uint16_t syllableId(const QString &py); // adds a syllable not seen yet
    std::uint16_t findSyllable(const QString &py) const;
    // Adds the entries to the map and the filter; false for an entry whose
    // reading has not two to four syllables.
    void addSoundings(const QList<HomophoneWord> &list, int slack, int strongSlack, PackedKeyMap &map,
                      PairFilter &starts, std::vector<Sounding> &soundings);
    // The first entry from `head` on whose tones fit the name's run, or -1.
    int toneMatch(const std::vector<Sounding> &soundings, int head, const std::uint8_t *tones, int n) const;

    // What the checks read of a character, by code unit.
    struct CharFacts {
        std::uint16_t syllable = 0; // the reading in a given name, toneless; 0: no reading
        std::uint8_t tone = 0;      // its tone 1 to 5; 0: unknown
        bool grammar = false;       // a grammar character
    };

    const CharTable *m_chars = nullptr;
    ToneRule m_rule;
    PackedKeyMap m_words;      // characters packed, see pack()
    PackedKeyMap m_givenNames; // characters packed
    PackedKeyMap m_pairs;      // characters packed
    PackedKeyMap m_homophones; // toneless syllable ids packed -> the first of the list's words that read so
    PackedKeyMap m_people;     // the same for the people
    // The first two characters of the words and the first two syllables of
    // the homophones and people: most names meet neither and need no look-up
    // above.
    PairFilter m_wordStarts;
    PairFilter m_homophoneStarts;
    PairFilter m_peopleStarts;
    QList<HomophoneWord> m_homophoneList;
    QList<HomophoneWord> m_peopleList;
    std::vector<Sounding> m_homophoneSounds; // by place in m_homophoneList
    std::vector<Sounding> m_peopleSounds;    // by place in m_peopleList
    std::vector<CharFacts> m_char = std::vector<CharFacts>(65536);
    std::unordered_map<std::string, std::uint16_t> m_syllableIds;
    // The surname of the last name checked and its syllables: the rows of a
    // grid share one surname, so the look-up is made once.
    mutable QString m_lastSurname;
    mutable std::array<std::uint16_t, 2> m_lastSurnameSyllables{};
    mutable std::array<std::uint8_t, 2> m_lastSurnameTones{};
};

// What the character lists and the dictionary tell of given names: how
// common a character is in the given names of each sex (its place in the
// boys' and the girls' common-character lists); how often it stands first and
// last in the given names of people in the dictionary; and the names to put
// after the others because the given name is a dictionary word or place (波利,
// 宣言) or the full name is that of a person in the dictionary (李彦宏).
struct NameUsage {
    QHash<QChar, std::pair<int, int>> positions; // character -> (first, last)
    QStringList words;                           // two-character given names
    QStringList people;                          // full names
};

class NameRanks {
public:
    NameRanks() = default;
    NameRanks(const QStringList &boys, const QStringList &girls, const NameUsage &usage = {});
    // 0 for the most common character of the list of the sex; characters of
    // the other list come after the whole list, others after both.
    int rank(QChar c, bool male) const
    {
        // Lists hold at most 1 500 characters.
        const CharFacts &f = m_char[c.unicode()];
        const std::uint16_t own = male ? f.boys : f.girls;
        if (own != kUnlisted)
            return own;
        const std::uint16_t other = male ? f.girls : f.boys;
        return other != kUnlisted ? 1500 + other : 3000;
    }
    // The character is far more common in the names of the other sex: at
    // least twice as far down its own list (past the first 100) as on the
    // other one.
    bool leansToOtherSex(QChar c, bool male) const
    {
        const CharFacts &f = m_char[c.unicode()];
        const int own = male ? f.boys : f.girls;
        const int other = male ? f.girls : f.boys;
        return own != kUnlisted && other != kUnlisted && own > 100 && 2 * other < own;
    }
    // The character seldom stands in that place of a given name: at least 5
    // dictionary names hold it, and fewer than 15 in 100 of them there.
    bool unusualAt(QChar c, bool first) const { return (m_char[c.unicode()].unusual & (first ? 1 : 2)) != 0; }
    bool wordName(QChar first, QChar second) const
    {
        return m_namePairs.mayContain(first.unicode(), second.unicode()) && m_words.contains(pair(first, second));
    }
    bool personName(QStringView fullName) const;

    // How the characters sound in a name: the tone and the syllable without
    // it, split into its initial and final (李 lǐ: 3, l, i). Set from the
    // characters' readings (a given-name character as names read it); a
    // character without a reading has tone 0.
    struct Sound {
        std::uint8_t tone = 0;
        std::uint16_t syllable = 0;
        std::uint16_t final = 0;
    };
    void setSounds(const CharTable &chars);
    const Sound &givenSound(QChar c) const { return m_char[c.unicode()].sound; }
    // The last character of the surname, read as a surname (曾 zēng).
    const Sound &surnameSound(QStringView surname) const;
    static Sound SoundOf(const QString &pinyin, std::unordered_map<std::string, std::uint16_t> &ids);

private:
    static std::uint32_t pair(QChar a, QChar b) { return (std::uint32_t{a.unicode()} << 16) | b.unicode(); }
    static constexpr std::uint16_t kUnlisted = 0xFFFF;
    // What a name's key reads of a character, by code unit: one entry, in
    // one cache line, instead of a look-up in a table each.
    struct alignas(16) CharFacts {
        std::uint16_t boys = kUnlisted;  // place in the boys' list
        std::uint16_t girls = kUnlisted; // place in the girls' list
        std::uint8_t unusual = 0;        // bit 0: seldom first; bit 1: seldom last
        Sound sound;                     // tone 0 until setSounds ran
    };
    std::vector<CharFacts> m_char = std::vector<CharFacts>(65536);
    PackedKeyMap m_words;
    PackedKeyMap m_people; // up to four characters packed, with the length above
    // The words' two characters and the last two characters of the people's
    // names: most names meet neither and need no look-up above.
    PairFilter m_namePairs;
    const CharTable *m_chars = nullptr;
    std::unordered_map<std::string, std::uint16_t> m_soundIds;
    // The rows of a grid share one surname: its sound is looked up once.
    mutable QString m_lastSurname;
    mutable Sound m_lastSurnameSound;
};

// The order among names of equal score:
// 1. names without a flag first;
// 2. then names that are neither a dictionary word or place (given name) nor
//    a person's name in the dictionary (full name);
// 3. then by a place that mixes commonness and turns over the characters, so
//    that no character fills the top rows: a name's round is its place among
//    the names that share its first character (the best name of every first
//    character, then the second best, …), or a fifth of its place among those that
//    share its second one, whichever is later; its commonness is the sum of
//    the places of its characters in the list of the sex, plus 300 for each
//    character that leans to the other sex or seldom stands where it stands,
//    and for sounds that read badly: 150 when every syllable has the same
//    tone (张英光 is flat), 300 when the given name says one
//    syllable twice (萱璇), 100 for each two neighbouring syllables that rhyme
//    (张刚); the place is commonness + 60 × round, smaller first;
// 4. within one place the more common name first, at last the order of
//    generation.
struct NameOrder {
    const NameChecker *checker = nullptr;
    const NameRanks *ranks = nullptr;
    int surnameLength = 1;
    bool male = true;

    struct Key {
        bool flagged = false;
        bool attested = false; // neither a word nor a person's name (rule 2)
        char16_t first = 0;
        char16_t second = 0;          // the first again for a one-character name
        std::uint32_t commonness = 0; // smaller is more common
    };
    Key key(QStringView fullName) const;
    friend bool operator==(const NameOrder &, const NameOrder &) = default;
};

// Orders the positions 0..keys.size()-1 of names of equal score by the
// NameOrder rules; keys are in generation order.
std::vector<int> OrderEqualScores(const std::vector<NameOrder::Key> &keys);

// The order of OrderEqualScores for names of many scores at once, in steps
// short enough to run between the events of a window. Names come out by
// group (ascending; a group is a score), then within each group by the
// NameOrder rules; keys and groups are in generation order. The work is a few
// stable counting sorts over the names, with no comparison sort.
class NameOrderSort {
public:
    explicit NameOrderSort(std::vector<NameOrder::Key> keys, std::vector<std::uint8_t> groups = {});
    // Room for `capacity` names, given one by one in generation order with
    // add() before the first step().
    explicit NameOrderSort(std::size_t capacity);
    void add(const NameOrder::Key &key, std::uint8_t group);
    // Works on about `work` names; true once the order is complete.
    bool step(std::size_t work);
    bool done() const { return m_stage == Stage::Done; }
    // The positions in order, once done.
    std::vector<std::uint32_t> takeOrder();
    std::uint32_t position(std::size_t k) const { return m_items[k].pos; }

private:
    // A name in the passes: its sort key and its place in generation order.
    struct Item {
        std::uint32_t key; // group and class above commonness, later above the place
        std::uint32_t pos;
    };
    enum class Stage { Build, Base, Places, Final, Done };
    bool runPlan(std::size_t &work);
    bool countingPass(std::size_t &work, int shift, int bits);
    void nextStage();

    std::vector<NameOrder::Key> m_keys;
    std::vector<std::uint8_t> m_groups;
    // Made without being filled: the pages come in as the passes write them.
    std::size_t m_size = 0;
    LargeArray<Item> m_items;
    LargeArray<Item> m_spare;
    LargeArray<std::uint32_t> m_chars; // first and second character, by place in generation order
    std::vector<std::uint32_t> m_count;
    Stage m_stage = Stage::Build;
    std::size_t m_next = 0;
    // The counting passes of a stage, least significant first: bit shift
    // and width of the key's digit.
    std::array<std::pair<int, int>, 4> m_plan{};
    int m_planSize = 0;
    int m_pass = 0;
    bool m_counted = false; // the histogram of the current pass is made
    std::uint32_t m_maxCommon = 0;
    std::uint32_t m_maxClass = 0;
    std::uint32_t m_maxPlace = 0;
    // Places: how many names of the current group and class came before,
    // per first and per second character; a stamp tells a stale count.
    std::vector<std::uint32_t> m_placeFirst, m_placeSecond, m_stampFirst, m_stampSecond;
    std::uint32_t m_segment = 0;
    std::uint32_t m_segmentKey = ~0u;
};

} // namespace qelvora
