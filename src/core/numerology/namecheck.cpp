#include "core/numerology/namecheck.h"

#include "core/numerology/chartable.h"
#include "core/store/datastore.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <string_view>

using namespace Qt::StringLiterals;

namespace qelvora {

namespace {

// Up to four 16-bit values in one number. Every value is at least 1, so
// sequences of different lengths never meet.
std::uint64_t pack(const std::uint16_t *values, int count)
{
    std::uint64_t key = 0;
    for (int i = 0; i < count; ++i)
        key = (key << 16) | values[i];
    return key;
}

// The surname of a name against the one of the last name: the rows of a grid
// share it, and the comparison runs for every row.
bool sameText(QStringView a, const QString &b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

// The tone of a syllable written with marks (lǐ: 3); 5 for one without a mark
// (the neutral tone), 0 for an empty one.
std::uint8_t markedTone(const QString &pinyin)
{
    if (pinyin.isEmpty())
        return 0;
    for (QChar c : pinyin.normalized(QString::NormalizationForm_D)) {
        switch (c.unicode()) {
        case 0x0304:
            return 1;
        case 0x0301:
            return 2;
        case 0x030C:
            return 3;
        case 0x0300:
            return 4;
        default:
            break;
        }
    }
    return 5;
}

// A syllable as the lists write it, "di4" or (older files) "di": the
// syllable without its tone, and the tone (0 when none is written).
std::pair<QString, std::uint8_t> digitTone(QStringView syllable)
{
    if (!syllable.isEmpty() && syllable.back() >= u'1' && syllable.back() <= u'5')
        return {syllable.chopped(1).toString().toLower(), static_cast<std::uint8_t>(syllable.back().unicode() - u'0')};
    return {syllable.toString().toLower(), 0};
}

std::uint64_t packChars(QStringView text)
{
    std::uint64_t key = 0;
    for (QChar c : text)
        key = (key << 16) | c.unicode();
    return key;
}

// The first of the columns that the row has (the data file's present names,
// then those of older files).
QString column(const Row &r, std::initializer_list<const char16_t *> names)
{
    for (const char16_t *name : names) {
        const QString column = QString::fromUtf16(name);
        if (r.columns().contains(column))
            return r.value(column);
    }
    return {};
}

} // namespace

struct NameChecker::Parts {
    int surnameLength = 0;
    int size = 0;
    bool male = false;
    std::array<std::uint16_t, 4> code{};     // the characters
    std::array<std::uint16_t, 4> syllable{}; // their readings in the name; 0 when unknown
    std::array<std::uint8_t, 4> tone{};      // the tones of the readings; 0 when unknown
    QStringView name;
};

NameChecker::NameChecker(const CharTable &chars, const QStringList &words, const QList<HomophoneWord> &homophones,
                         const QString &grammarCharacters)
    : NameChecker(chars, NameCheckLists{words, homophones, {}, grammarCharacters, {}, {}})
{
}

NameChecker::NameChecker(const CharTable &chars, const NameCheckLists &lists, const ToneRule &rule)
    : m_chars(&chars), m_rule(rule), m_wordStarts(static_cast<std::size_t>(lists.words.size())),
      m_homophoneStarts(static_cast<std::size_t>(lists.homophones.size())),
      m_peopleStarts(static_cast<std::size_t>(lists.people.size())), m_homophoneList(lists.homophones),
      m_peopleList(lists.people)
{
    for (const CharacterRow &row : chars.rows()) {
        if (row.zi.size() != 1)
            continue;
        const QString given = chars.givenNameReading(row.zi[0]);
        CharFacts &f = m_char[row.zi[0].unicode()];
        f.syllable = syllableId(given.isEmpty() ? row.py : TonelessPinyin(given));
        f.tone = f.syllable == 0 ? 0 : markedTone(given.isEmpty() ? row.pinyin : given);
    }
    for (const QString &w : lists.words) {
        if (w.size() < 2 || w.size() > 4)
            continue;
        m_words.insert(packChars(w));
        m_wordStarts.add(w[0].unicode(), w[1].unicode());
    }
    for (const QString &n : lists.givenNames)
        if (n.size() == 2)
            m_givenNames.insert(packChars(n));
    for (const QString &n : lists.attestedPairs)
        if (n.size() == 2)
            m_pairs.insert(packChars(n));
    addSoundings(m_homophoneList, rule.slack, rule.strongSlack, m_homophones, m_homophoneStarts, m_homophoneSounds);
    addSoundings(m_peopleList, rule.personSlack, rule.personSlack, m_people, m_peopleStarts, m_peopleSounds);
    for (QChar c : lists.grammarCharacters)
        m_char[c.unicode()].grammar = true;
}

void NameChecker::addSoundings(const QList<HomophoneWord> &list, int slack, int strongSlack, PackedKeyMap &map,
                               PairFilter &starts, std::vector<Sounding> &soundings)
{
    soundings.assign(static_cast<std::size_t>(list.size()), {});
    std::vector<int> last; // the last entry of each reading's chain, by the chain's head
    for (int i = 0; i < list.size(); ++i) {
        const QStringList syllables = list[i].py.split(u' ', Qt::SkipEmptyParts);
        if (syllables.size() < 2 || syllables.size() > 4)
            continue;
        std::array<std::uint16_t, 4> ids{};
        Sounding &s = soundings[static_cast<std::size_t>(i)];
        for (qsizetype k = 0; k < syllables.size(); ++k) {
            const auto [plain, tone] = digitTone(syllables[k]);
            ids[static_cast<size_t>(k)] = syllableId(plain);
            s.tones[static_cast<size_t>(k)] = tone;
        }
        s.slack = list[i].strong ? strongSlack : slack;
        if (syllables.size() >= 3)
            s.slack = std::max(s.slack, m_rule.longSlack);
        const std::uint64_t key = pack(ids.data(), static_cast<int>(syllables.size()));
        const int head = map.find(key);
        if (head < 0) {
            map.insert(key, i);
            starts.add(ids[0], ids[1]);
            last.resize(soundings.size(), -1);
            last[static_cast<std::size_t>(i)] = i;
        } else {
            // Words of one toneless reading are tried in the order of the list.
            soundings[static_cast<std::size_t>(last[static_cast<std::size_t>(head)])].next = i;
            last[static_cast<std::size_t>(head)] = i;
        }
    }
}

int NameChecker::toneMatch(const std::vector<Sounding> &soundings, int head, const std::uint8_t *tones, int n) const
{
    for (int i = head; i >= 0; i = soundings[static_cast<std::size_t>(i)].next) {
        const Sounding &s = soundings[static_cast<std::size_t>(i)];
        int differ = 0;
        for (int k = 0; k < n; ++k) {
            const std::uint8_t a = s.tones[static_cast<size_t>(k)];
            const std::uint8_t b = tones[k];
            if (a == 0 || b == 0 || a == b)
                continue;
            if (m_rule.neutralMatchesAny && (a == 5 || b == 5))
                continue;
            ++differ;
        }
        if (differ <= s.slack)
            return i;
    }
    return -1;
}

std::uint16_t NameChecker::syllableId(const QString &py)
{
    if (py.isEmpty())
        return 0;
    const std::string key = py.toLower().toStdString();
    const auto it = m_syllableIds.find(key);
    if (it != m_syllableIds.end())
        return it->second;
    const auto id = static_cast<std::uint16_t>(m_syllableIds.size() + 1);
    m_syllableIds.emplace(key, id);
    return id;
}

std::uint16_t NameChecker::findSyllable(const QString &py) const
{
    const auto it = m_syllableIds.find(py.toLower().toStdString());
    return it == m_syllableIds.end() ? 0 : it->second;
}

NameChecker NameChecker::FromStore(DataStore &store, const CharTable &chars)
{
    return NameChecker(chars, ListsFromStore(store));
}

NameCheckLists NameChecker::ListsFromStore(DataStore &store)
{
    NameCheckLists lists;
    if (HasTable(store, u"常用词语"_s))
        for (const Row &r : store.RunQuery(u"SELECT ci FROM 常用词语"_s))
            lists.words << r.value(u"ci"_s);
    // The list of sounds and that of people name their columns in Chinese;
    // files made before the tones came hold the list with toneless readings
    // under ci, py and yuanyin.
    if (HasTable(store, u"谐音词语"_s))
        for (const Row &r : store.RunQuery(u"SELECT * FROM 谐音词语"_s))
            lists.homophones << HomophoneWord{column(r, {u"词", u"ci"}), column(r, {u"读音", u"py"}),
                                              column(r, {u"原因", u"yuanyin"}), column(r, {u"强"}) == u"1"};
    if (HasTable(store, u"谐音人物"_s))
        for (const Row &r : store.RunQuery(u"SELECT * FROM 谐音人物"_s))
            lists.people << HomophoneWord{r.value(u"姓名"_s), r.value(u"读音"_s), r.value(u"说明"_s), false};
    if (HasTable(store, u"虚字"_s))
        for (const Row &r : store.RunQuery(u"SELECT zi FROM 虚字"_s))
            lists.grammarCharacters += r.value(u"zi"_s);
    if (HasTable(store, u"常见名字"_s))
        for (const Row &r : store.RunQuery(u"SELECT 名字 FROM 常见名字"_s))
            lists.givenNames << r.value(u"名字"_s);
    if (HasTable(store, u"虚字名字"_s))
        for (const Row &r : store.RunQuery(u"SELECT 名字 FROM 虚字名字"_s))
            lists.attestedPairs << r.value(u"名字"_s);
    return lists;
}

bool NameChecker::attestedPair(QStringView given) const
{
    return given.size() == 2 && m_pairs.contains(packChars(given));
}

NameChecker::Parts NameChecker::split(QStringView fullName, int surnameLength, bool male) const
{
    Parts p;
    p.name = fullName;
    p.male = male;
    p.surnameLength = surnameLength;
    const int given = static_cast<int>(fullName.size()) - surnameLength;
    if (surnameLength < 1 || surnameLength > 2 || given < 1 || given > 2 || !m_chars)
        return p; // size 0: nothing to check
    p.size = static_cast<int>(fullName.size());
    for (int i = 0; i < p.size; ++i) {
        const CharFacts &f = m_char[fullName[i].unicode()];
        p.code[static_cast<size_t>(i)] = fullName[i].unicode();
        p.syllable[static_cast<size_t>(i)] = f.syllable;
        p.tone[static_cast<size_t>(i)] = f.tone;
    }
    // The surname as a surname is read (曾 zēng, 单 shàn).
    const QStringView surname = fullName.left(surnameLength);
    if (!sameText(surname, m_lastSurname)) {
        m_lastSurname = surname.toString();
        m_lastSurnameSyllables = {};
        m_lastSurnameTones = {};
        const QStringList reading = m_chars->surnameReading(m_lastSurname);
        if (reading.size() == surnameLength)
            for (int i = 0; i < surnameLength; ++i) {
                m_lastSurnameSyllables[static_cast<size_t>(i)] = findSyllable(TonelessPinyin(reading[i]));
                m_lastSurnameTones[static_cast<size_t>(i)] = markedTone(reading[i]);
            }
    }
    for (int i = 0; i < surnameLength; ++i)
        if (m_lastSurnameSyllables[static_cast<size_t>(i)] != 0) {
            p.syllable[static_cast<size_t>(i)] = m_lastSurnameSyllables[static_cast<size_t>(i)];
            p.tone[static_cast<size_t>(i)] = m_lastSurnameTones[static_cast<size_t>(i)];
        }
    return p;
}

bool NameChecker::scan(const Parts &p, QList<NameFlag> *out) const
{
    if (p.size == 0)
        return false;
    const int s = p.surnameLength;
    const int givenLength = p.size - s;
    bool any = false;
    const auto flag = [&](NameFlagKind kind, const QString &reason) {
        any = true;
        if (out)
            out->append({kind, reason});
    };
    const auto read = [&](int begin, int end) {
        for (int i = begin; i < end; ++i)
            if (p.syllable[static_cast<size_t>(i)] == 0)
                return false;
        return true;
    };

    // The whole name sounds like an infamous person's (秦慧 ≈ 秦桧).
    if (m_peopleStarts.mayContain(p.syllable[0], p.syllable[1]) && read(0, p.size)) {
        const int head = m_people.find(pack(p.syllable.data(), p.size));
        const int found = head < 0 ? -1 : toneMatch(m_peopleSounds, head, p.tone.data(), p.size);
        if (found >= 0) {
            if (!out)
                return true;
            flag(NameFlagKind::Person, u"与历史人物%1同音"_s.arg(m_peopleList[found].word));
        }
    }

    // Runs of two to four characters that take in at least one given-name
    // character and sound like a word of the list (杜子腾 ≈ 肚子疼): the whole
    // name, the given name, the surname with the first given character, and
    // with a double surname its last character with the given name.
    for (int begin = 0; begin + 1 < p.size && (out || !any); ++begin) {
        // Every run from here begins with these two syllables.
        if (!m_homophoneStarts.mayContain(p.syllable[static_cast<size_t>(begin)],
                                          p.syllable[static_cast<size_t>(begin + 1)]))
            continue;
        for (int end = std::max(begin + 2, s + 1); end <= std::min(p.size, begin + 4); ++end) {
            const int n = end - begin;
            if (!read(begin, end))
                continue;
            const int head = m_homophones.find(pack(p.syllable.data() + begin, n));
            const int found = head < 0 ? -1 : toneMatch(m_homophoneSounds, head, p.tone.data() + begin, n);
            if (found < 0)
                continue;
            if (!out)
                return true;
            const HomophoneWord &w = m_homophoneList[found];
            const QString part = p.name.mid(begin, n).toString();
            flag(NameFlagKind::Homophone, part == w.word ? u"名字里有“%1”（%2）"_s.arg(part, w.reason)
                                                         : u"“%1”与“%2”谐音（%3）"_s.arg(part, w.word, w.reason));
        }
    }

    // The given name, or the whole name, is an everyday word (李科学, 王子);
    // a given name that is also an ordinary name (建国, 海燕) is a name.
    const auto isWord = [&](int begin, int n) {
        return n >= 2 &&
               m_wordStarts.mayContain(p.code[static_cast<size_t>(begin)], p.code[static_cast<size_t>(begin + 1)]) &&
               m_words.contains(pack(p.code.data() + begin, n));
    };
    if (isWord(s, givenLength) && !m_givenNames.contains(pack(p.code.data() + s, givenLength)))
        flag(NameFlagKind::Word, u"“%1”是日常用语，不像人名"_s.arg(p.name.mid(s).toString()));
    else if (isWord(0, p.size))
        flag(NameFlagKind::Word, u"“%1”连起来是日常用语，不像人名"_s.arg(p.name.toString()));
    if (any && !out)
        return true;

    if (givenLength == 2) {
        const char16_t a = p.code[static_cast<size_t>(s)];
        const char16_t b = p.code[static_cast<size_t>(s + 1)];
        if (m_char[a].grammar && m_char[b].grammar && !m_pairs.contains(pack(p.code.data() + s, 2)))
            flag(NameFlagKind::Grammar, u"“%1”两个字都是虚字，不成名字"_s.arg(p.name.mid(s).toString()));
        if (p.male && a == b)
            flag(NameFlagKind::Doubled, u"男孩名字用叠字“%1”，显得稚气"_s.arg(p.name.mid(s).toString()));
    }
    return any;
}

QList<NameFlag> NameChecker::check(QStringView fullName, int surnameLength, bool male) const
{
    QList<NameFlag> out;
    scan(split(fullName, surnameLength, male), &out);
    return out;
}

bool NameChecker::flagged(QStringView fullName, int surnameLength, bool male) const
{
    return scan(split(fullName, surnameLength, male), nullptr);
}

namespace {

std::uint64_t packName(QStringView name)
{
    std::uint64_t packed = 0;
    for (QChar c : name)
        packed = (packed << 16) | c.unicode();
    return packed;
}

} // namespace

NameRanks::NameRanks(const QStringList &boys, const QStringList &girls, const NameUsage &usage)
    : m_namePairs(static_cast<std::size_t>(usage.words.size() + usage.people.size()))
{
    const auto fill = [this](std::uint16_t CharFacts::*rank, const QStringList &list) {
        for (qsizetype i = 0; i < list.size() && i < kUnlisted; ++i)
            if (list[i].size() == 1 && m_char[list[i][0].unicode()].*rank == kUnlisted)
                m_char[list[i][0].unicode()].*rank = static_cast<std::uint16_t>(i);
    };
    fill(&CharFacts::boys, boys);
    fill(&CharFacts::girls, girls);
    for (auto it = usage.positions.cbegin(); it != usage.positions.cend(); ++it) {
        const auto [first, last] = it.value();
        const int total = first + last;
        if (total < 5)
            continue;
        std::uint8_t &u = m_char[it.key().unicode()].unusual;
        if (100 * first < 15 * total)
            u |= 1;
        if (100 * last < 15 * total)
            u |= 2;
    }
    for (const QString &w : usage.words)
        if (w.size() == 2) {
            m_words.insert(pair(w[0], w[1]));
            m_namePairs.add(w[0].unicode(), w[1].unicode());
        }
    for (const QString &p : usage.people)
        if (p.size() >= 2 && p.size() <= 4) {
            m_people.insert(packName(p) | (std::uint64_t{static_cast<std::uint64_t>(p.size())} << 62));
            m_namePairs.add(p[p.size() - 2].unicode(), p[p.size() - 1].unicode());
        }
}

bool NameRanks::personName(QStringView fullName) const
{
    const qsizetype n = fullName.size();
    if (m_people.empty() || n < 2 || n > 4 ||
        !m_namePairs.mayContain(fullName[n - 2].unicode(), fullName[n - 1].unicode()))
        return false;
    return m_people.contains(packName(fullName) | (std::uint64_t{static_cast<std::uint64_t>(fullName.size())} << 62));
}

NameRanks::Sound NameRanks::SoundOf(const QString &pinyin, std::unordered_map<std::string, std::uint16_t> &ids)
{
    Sound sound;
    const QString d = pinyin.normalized(QString::NormalizationForm_D);
    for (QChar c : d) {
        switch (c.unicode()) {
        case 0x0304:
            sound.tone = 1;
            break;
        case 0x0301:
            sound.tone = 2;
            break;
        case 0x030C:
            sound.tone = 3;
            break;
        case 0x0300:
            sound.tone = 4;
            break;
        default:
            break;
        }
    }
    const std::string plain = TonelessPinyin(pinyin).toLower().toStdString();
    if (plain.empty())
        return {};
    if (sound.tone == 0)
        sound.tone = 5; // neutral
    size_t initial = 0;
    if (plain.size() > 2 && (plain[0] == 'z' || plain[0] == 'c' || plain[0] == 's') && plain[1] == 'h')
        initial = 2;
    else if (std::string_view("bpmfdtnlgkhjqxrzcsyw").find(plain[0]) != std::string_view::npos && plain.size() > 1)
        initial = 1;
    const auto id = [&](const std::string &key) {
        const auto [it, added] = ids.emplace(key, static_cast<std::uint16_t>(ids.size() + 1));
        return it->second;
    };
    sound.syllable = id(plain);
    // The written final hides two sounds: i after z c s zh ch sh r is not
    // the i of li, and u after j q x y is ü.
    std::string final = plain.substr(initial);
    const std::string head = plain.substr(0, initial);
    if (final == "i" &&
        (head == "z" || head == "c" || head == "s" || head == "zh" || head == "ch" || head == "sh" || head == "r"))
        final = "ii";
    else if (!final.empty() && final[0] == 'u' && (head == "j" || head == "q" || head == "x" || head == "y"))
        final[0] = 'v';
    sound.final = id("-" + final);
    return sound;
}

void NameRanks::setSounds(const CharTable &chars)
{
    m_chars = &chars;
    for (CharFacts &f : m_char)
        f.sound = {};
    for (const CharacterRow &row : chars.rows())
        if (row.zi.size() == 1 && m_char[row.zi[0].unicode()].sound.tone == 0)
            m_char[row.zi[0].unicode()].sound = SoundOf(LookupGivenNameCharacter(chars, row.zi[0]).pinyin, m_soundIds);
    m_lastSurname.clear();
}

const NameRanks::Sound &NameRanks::surnameSound(QStringView surname) const
{
    static constexpr Sound kNone;
    if (!m_chars || surname.isEmpty())
        return kNone;
    if (!sameText(surname, m_lastSurname)) {
        m_lastSurname = surname.toString();
        const QList<CharInfo> parts = LookupSurname(*m_chars, m_lastSurname);
        // Only syllables already known from the characters are compared.
        auto ids = m_soundIds;
        m_lastSurnameSound = parts.isEmpty() ? Sound{} : SoundOf(parts.back().pinyin, ids);
        if (ids.size() != m_soundIds.size())
            m_lastSurnameSound.final = m_lastSurnameSound.syllable = 0;
    }
    return m_lastSurnameSound;
}

namespace {

// Sounds that read badly (see NameOrder).
int soundPenalty(const NameRanks &ranks, QStringView fullName, int surnameLength)
{
    const qsizetype n = fullName.size();
    if (n > 4 || surnameLength < 1 || surnameLength >= n)
        return 0;
    // The sounds from the last character of the surname on, read where they
    // are: the characters' own entries, not copies of them.
    const NameRanks::Sound &surname = ranks.surnameSound(fullName.left(surnameLength));
    std::array<const NameRanks::Sound *, 4> sounds{};
    sounds[static_cast<size_t>(surnameLength - 1)] = &surname;
    for (qsizetype i = surnameLength; i < n; ++i)
        sounds[static_cast<size_t>(i)] = &ranks.givenSound(fullName[i]);
    int penalty = 0;
    bool flat = true;
    for (qsizetype i = surnameLength - 1; i < n; ++i) {
        const auto &s = *sounds[static_cast<size_t>(i)];
        if (s.tone == 0)
            return 0; // a character without a reading: nothing to judge
        flat = flat && s.tone == surname.tone;
        if (i + 1 < n) {
            const auto &t = *sounds[static_cast<size_t>(i + 1)];
            if (i >= surnameLength && s.syllable == t.syllable && t.syllable != 0)
                penalty += 300;
            else if (s.final != 0 && s.final == t.final)
                penalty += 100;
        }
    }
    if (flat && n - surnameLength + 1 >= 3)
        penalty += 150;
    return penalty;
}

} // namespace

NameOrder::Key NameOrder::key(QStringView fullName) const
{
    const int given = static_cast<int>(fullName.size()) - surnameLength;
    if (given < 1 || given > 2)
        return {.commonness = 6000};
    const bool flagged = checker && checker->flagged(fullName, surnameLength, male);
    const QChar first = fullName[surnameLength];
    const QChar second = given == 2 ? fullName[surnameLength + 1] : first;
    bool attested = true;
    int commonness = 0;
    if (ranks) {
        // A character that leans to the other sex, or stands where names
        // seldom have it, counts as far down the list.
        constexpr int kOdd = 300;
        commonness = ranks->rank(first, male) + ranks->rank(second, male);
        if (ranks->leansToOtherSex(first, male))
            commonness += kOdd;
        if (given == 2) {
            if (ranks->leansToOtherSex(second, male))
                commonness += kOdd;
            if (ranks->unusualAt(first, true))
                commonness += kOdd;
            if (ranks->unusualAt(second, false))
                commonness += kOdd;
        }
        commonness += soundPenalty(*ranks, fullName, surnameLength);
        attested = !(given == 2 && ranks->wordName(first, second)) && !ranks->personName(fullName);
    }
    return {flagged, attested, first.unicode(), second.unicode(), static_cast<std::uint32_t>(commonness)};
}

std::vector<int> OrderEqualScores(const std::vector<NameOrder::Key> &keys)
{
    NameOrderSort sort(keys);
    while (!sort.step(std::numeric_limits<std::size_t>::max()))
        ;
    const std::vector<std::uint32_t> order = sort.takeOrder();
    return std::vector<int>(order.begin(), order.end());
}

namespace {

// The class of a name: flagged names last, then words and people's names.
std::uint32_t classOf(const NameOrder::Key &k)
{
    return (std::uint32_t{k.flagged} << 1) | std::uint32_t{!k.attested};
}

// Commonness beyond kMaxCommon ranks as kMaxCommon; a place (commonness and
// rounds) beyond kMaxPlace likewise, which only a grid of millions of names
// sharing one character reaches. The group and class sit above them in the
// sort key.
constexpr int kCommonBits = 19;
constexpr int kPlaceBits = 22;
constexpr std::uint32_t kMaxCommon = (std::uint32_t{1} << kCommonBits) - 1;
constexpr std::uint32_t kMaxPlace = (std::uint32_t{1} << kPlaceBits) - 1;
// A round counts as much as 60 places of commonness.
constexpr std::uint32_t kRoundStep = 60;

int bitWidth(std::uint32_t v)
{
    int bits = 0;
    for (; v != 0; v >>= 1)
        ++bits;
    return bits;
}

} // namespace

// The order is reached by stable counting sorts, least significant key
// first: by commonness, then by group and class, which gives within each
// group and class the names by commonness and then generation order; a walk
// over that order counts each name's place among those that share its first
// or second character, which gives its round; a sort by place (commonness
// and round) and one more by group and class give group, class, place,
// commonness, generation order.
NameOrderSort::NameOrderSort(std::vector<NameOrder::Key> keys, std::vector<std::uint8_t> groups)
    : m_keys(std::move(keys)), m_groups(std::move(groups)), m_items(m_keys.size()), m_spare(m_keys.size()),
      m_chars(m_keys.size())
{
}

NameOrderSort::NameOrderSort(std::size_t capacity) : m_items(capacity), m_spare(capacity), m_chars(capacity)
{
    nextStage();
}

void NameOrderSort::add(const NameOrder::Key &key, std::uint8_t group)
{
    const std::uint32_t common = std::min(key.commonness, kMaxCommon);
    const std::uint32_t groupClass = (std::uint32_t{group} << 2) | classOf(key);
    m_maxCommon = std::max(m_maxCommon, common);
    m_maxClass = std::max(m_maxClass, groupClass);
    m_chars[m_size] = (std::uint32_t{key.first} << 16) | key.second;
    m_items[m_size] = {(groupClass << kCommonBits) | common, static_cast<std::uint32_t>(m_size)};
    // The spare array takes its pages now, in order: the first pass writes
    // it all over, and would meet a fresh page at almost every name.
    m_spare[m_size] = {};
    ++m_size;
}

std::vector<std::uint32_t> NameOrderSort::takeOrder()
{
    std::vector<std::uint32_t> order;
    order.reserve(m_size);
    for (std::size_t i = 0; i < m_size; ++i)
        order.push_back(m_items[i].pos);
    return order;
}

void NameOrderSort::nextStage()
{
    m_stage = static_cast<Stage>(static_cast<int>(m_stage) + 1);
    m_next = 0;
    m_pass = 0;
    m_counted = false;
    m_planSize = -1; // planned when the stage starts, once the largest values are known
}

bool NameOrderSort::runPlan(std::size_t &work)
{
    if (m_planSize < 0) {
        // Digits as wide as the largest value needs, at most 16 bits.
        m_planSize = 0;
        const auto plan = [this](int shift, std::uint32_t maxValue) {
            const int bits = bitWidth(maxValue);
            if (bits > 16) {
                m_plan[static_cast<size_t>(m_planSize++)] = {shift, bits / 2};
                m_plan[static_cast<size_t>(m_planSize++)] = {shift + bits / 2, bits - bits / 2};
            } else if (bits > 0) {
                m_plan[static_cast<size_t>(m_planSize++)] = {shift, bits};
            }
        };
        if (m_stage == Stage::Base) {
            plan(0, m_maxCommon);
            plan(kCommonBits, m_maxClass);
        } else {
            plan(0, m_maxPlace);
            plan(kPlaceBits, m_maxClass);
        }
    }
    while (m_pass < m_planSize) {
        const auto [shift, bits] = m_plan[static_cast<size_t>(m_pass)];
        if (!countingPass(work, shift, bits))
            return false;
        ++m_pass;
    }
    return true;
}

bool NameOrderSort::countingPass(std::size_t &work, int shift, int bits)
{
    const std::size_t n = m_size;
    const std::uint32_t mask = (std::uint32_t{1} << bits) - 1;
    if (!m_counted) {
        if (m_next == 0)
            m_count.assign(std::size_t{1} << bits, 0);
        const std::size_t end = n - m_next > work ? m_next + work : n;
        work -= end - m_next;
        for (; m_next < end; ++m_next)
            ++m_count[(m_items[m_next].key >> shift) & mask];
        if (m_next < n)
            return false;
        std::uint32_t sum = 0;
        for (std::uint32_t &c : m_count) {
            const std::uint32_t here = c;
            c = sum;
            sum += here;
        }
        m_counted = true;
        m_next = 0;
    }
    const std::size_t end = n - m_next > work ? m_next + work : n;
    work -= end - m_next;
    for (; m_next < end; ++m_next) {
        const Item item = m_items[m_next];
        m_spare[m_count[(item.key >> shift) & mask]++] = item;
    }
    if (m_next < n)
        return false;
    m_items.swap(m_spare);
    m_counted = false;
    m_next = 0;
    return true;
}

bool NameOrderSort::step(std::size_t work)
{
    while (work > 0 && m_stage != Stage::Done) {
        switch (m_stage) {
        case Stage::Build: {
            const std::size_t n = m_keys.size();
            const std::size_t end = n - m_next > work ? m_next + work : n;
            work -= end - m_next;
            for (; m_next < end; ++m_next)
                add(m_keys[m_next], m_groups.empty() ? std::uint8_t{0} : m_groups[m_next]);
            if (m_next == n) {
                m_keys = {};
                m_groups = {};
                nextStage();
            }
            break;
        }
        case Stage::Base:
            if (runPlan(work))
                nextStage();
            break;
        case Stage::Places: {
            if (m_next == 0) {
                m_placeFirst.assign(65536, 0);
                m_placeSecond.assign(65536, 0);
                m_stampFirst.assign(65536, 0);
                m_stampSecond.assign(65536, 0);
            }
            const std::size_t n = m_size;
            const std::size_t end = n - m_next > work ? m_next + work : n;
            work -= end - m_next;
            const auto place = [this](std::vector<std::uint32_t> &places, std::vector<std::uint32_t> &stamps,
                                      std::uint32_t c) {
                if (stamps[c] != m_segment) {
                    stamps[c] = m_segment;
                    places[c] = 0;
                }
                return places[c]++;
            };
            for (; m_next < end; ++m_next) {
                Item &item = m_items[m_next];
                const std::uint32_t groupClass = item.key >> kCommonBits;
                if (groupClass != m_segmentKey) {
                    m_segmentKey = groupClass;
                    ++m_segment;
                }
                // The first character takes one turn a round; a second
                // character may come back up to five times.
                const std::uint32_t chars = m_chars[item.pos];
                const std::uint32_t first = place(m_placeFirst, m_stampFirst, chars >> 16);
                const std::uint32_t second = place(m_placeSecond, m_stampSecond, chars & 0xFFFF);
                const std::uint64_t round = std::max(first, second / 5);
                const std::uint32_t at = static_cast<std::uint32_t>(
                    std::min<std::uint64_t>((item.key & kMaxCommon) + kRoundStep * round, kMaxPlace));
                item.key = (groupClass << kPlaceBits) | at;
                m_maxPlace = std::max(m_maxPlace, at);
            }
            if (m_next == n) {
                m_placeFirst = {};
                m_placeSecond = {};
                m_stampFirst = {};
                m_stampSecond = {};
                m_chars.reset();
                nextStage();
            }
            break;
        }
        case Stage::Final:
            if (runPlan(work)) {
                m_spare.reset();
                m_count = {};
                nextStage();
            }
            break;
        case Stage::Done:
            break;
        }
    }
    return m_stage == Stage::Done;
}

} // namespace qelvora
