#include "tools/vocabulary/Inflection.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kardyl::vocabulary {

namespace {

// --- spelling: UTF-8 text, Cyrillic letters two bytes each, the apostrophe one ---

std::string_view lastLetter(std::string_view word) {
  if (word.empty()) return {};
  std::size_t start = word.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(word[start]) & 0xC0) == 0x80) --start;
  return word.substr(start);
}

std::string withoutLast(std::string_view word) {
  return std::string(word.substr(0, word.size() - lastLetter(word).size()));
}

std::string withoutEnding(std::string_view word, std::string_view ending) {
  return std::string(word.substr(0, word.size() - ending.size()));
}

bool isOneOf(std::string_view letter, std::initializer_list<std::string_view> letters) {
  return std::find(letters.begin(), letters.end(), letter) != letters.end();
}

bool isVowel(std::string_view letter) {
  return isOneOf(letter, {"а", "е", "ё", "і", "о", "у", "ы", "э", "ю", "я"});
}

bool isVelar(std::string_view letter) {
  return isOneOf(letter, {"г", "к", "х"});
}

// Consonants that are always hard in Belarusian and take "ы" where others take "і" or "е".
bool isAlwaysHard(std::string_view letter) {
  return isOneOf(letter, {"р", "ж", "ш", "ч", "ц"});
}

// "ы" after a hard stem, "і" after г, к, х.
std::string_view hardI(std::string_view stem) {
  return isVelar(lastLetter(stem)) ? "і" : "ы";
}

// The dative and locative "-е" of feminine nouns, with the consonant changes it brings:
// нага – назе, рука – руцэ, тэчка – тэчцы, муха – мусе, хата – хаце, вада – вадзе, гара – гары.
std::string feminineE(std::string_view stem, bool stressed) {
  const auto last = lastLetter(stem);
  const std::string base = withoutLast(stem);
  if (last == "г") return base + "зе";
  if (last == "к") return base + (stressed ? "цэ" : "цы");
  if (last == "х") return base + "се";
  if (last == "т") return base + "це";
  if (last == "д") return base + "дзе";
  if (isAlwaysHard(last)) return std::string(stem) + "ы";
  return std::string(stem) + "е";
}

// The locative of masculine and neuter hard stems: "у" after г, к, х (парку), "ы" after the
// always-hard consonants (двары), otherwise "е" with т – ц, д – дз (сайце, горадзе).
std::string hardLocative(std::string_view stem) {
  const auto last = lastLetter(stem);
  if (isVelar(last)) return std::string(stem) + "у";
  if (isAlwaysHard(last)) return std::string(stem) + "ы";
  const std::string base = withoutLast(stem);
  if (last == "т") return base + "це";
  if (last == "д") return base + "дзе";
  return std::string(stem) + "е";
}

// --- a paradigm under construction: forms by their tags, in the order added ---

class Paradigm {
 public:
  void add(std::string text, std::string tags) {
    if (text.empty()) return;
    forms_.push_back({std::move(text), std::move(tags)});
  }
  // Written-out forms replace every computed form of their tags.
  void override(const std::vector<WordForm>& written) {
    for (const auto& form : written)
      std::erase_if(forms_, [&](const WordForm& f) { return f.tags == form.tags; });
    for (const auto& form : written) forms_.push_back(form);
  }
  std::vector<WordForm> take() { return std::move(forms_); }

 private:
  std::vector<WordForm> forms_;
};

std::string part(const Lexeme& lexeme, const std::string& key, std::string fallback) {
  const auto it = lexeme.parts.find(key);
  return it == lexeme.parts.end() ? std::move(fallback) : it->second;
}

bool has(const Lexeme& lexeme, const char* flag) {
  return lexeme.flags.count(flag) != 0;
}

// --- nouns ---

constexpr std::array<const char*, 6> kCases{"nom", "gen", "dat", "acc", "ins", "loc"};

struct NounForms {
  std::array<std::string, 6> singular;
  std::array<std::string, 6> plural;
};

enum Case { kNom, kGen, kDat, kAcc, kIns, kLoc };

// The plural from its nominative: hard "-ы" (or "-і" after г, к, х) takes "-ам", soft "-і" "-ям".
void pluralFrom(const std::string& nominative, NounForms& out) {
  if (nominative.empty()) return;
  const std::string stem = withoutLast(nominative);
  const auto before = lastLetter(stem);
  const bool soft = lastLetter(nominative) == "і" && !isVelar(before);
  const std::string_view a = soft ? "я" : "а";
  out.plural[kNom] = nominative;
  out.plural[kDat] = stem + std::string(a) + "м";
  out.plural[kIns] = stem + std::string(a) + "мі";
  out.plural[kLoc] = stem + std::string(a) + "х";
}

// Feminine (and masculine, бацька) nouns in -а, -я.
NounForms firstDeclension(const Lexeme& lexeme) {
  const std::string& lemma = lexeme.lemma;
  const bool soft = lastLetter(lemma) == "я";
  const std::string stem = withoutLast(lemma);
  const bool endSg = has(lexeme, "end") || has(lexeme, "endsg");
  NounForms out;
  auto& sg = out.singular;
  sg[kNom] = lemma;
  if (soft) {
    sg[kGen] = stem + "і";
    sg[kDat] = sg[kLoc] = stem + "і";
    sg[kAcc] = stem + "ю";
    sg[kIns] = stem + (endSg ? "ёй" : "яй");
  } else {
    sg[kGen] = stem + std::string(hardI(stem));
    sg[kDat] = sg[kLoc] = feminineE(stem, endSg);
    sg[kAcc] = stem + "у";
    sg[kIns] = stem + (endSg ? "ой" : "ай");
  }
  pluralFrom(part(lexeme, "nom.pl", sg[kGen]), out);
  // The genitive plural has no ending and often a new vowel (кніжка – кніжак): only -ія, -ыя
  // (ліній, станцый)
  // and a stem ending in one consonant after a vowel (хат) are safe to make.
  std::string genPl;
  const std::string plStem = withoutLast(out.plural[kNom]);
  if (soft && isOneOf(lastLetter(stem), {"і", "ы"})) {
    genPl = stem + "й";
  } else if (!soft && !plStem.empty() && isVowel(lastLetter(withoutLast(plStem)))) {
    const auto last = lastLetter(plStem);
    genPl = last == "в" ? withoutLast(plStem) + "ў" : plStem;
  }
  out.plural[kGen] = genPl;
  return out;
}

// Masculine nouns ending in a consonant, -й or -ь.
NounForms secondDeclensionMasculine(const Lexeme& lexeme) {
  const std::string& lemma = lexeme.lemma;
  const auto last = lastLetter(lemma);
  const bool endSg = has(lexeme, "end") || has(lexeme, "endsg");
  const bool endPl = has(lexeme, "end") || has(lexeme, "endpl");
  bool soft = last == "й" || last == "ь";
  std::string stem = soft ? withoutLast(lemma) : lemma;
  const bool u = has(lexeme, "u");
  std::string gen = stem + (soft ? (u ? "ю" : "я") : (u ? "у" : "а"));
  gen = part(lexeme, "gen.sg", gen);
  // A given genitive carries the oblique stem (стол – стала).
  stem = withoutLast(gen);
  soft = isOneOf(lastLetter(gen), {"я", "ю"});
  NounForms out;
  auto& sg = out.singular;
  sg[kNom] = lemma;
  sg[kGen] = gen;
  sg[kDat] = stem + (soft ? "ю" : "у");
  sg[kIns] = stem + (soft ? (endSg ? "ём" : "ем") : (endSg ? "ом" : "ам"));
  // Animate nouns take -у, -ю where things take -е, -ы, -і (аб сябру, аб вучню, but аб студэнце).
  if (has(lexeme, "an") && (soft || isAlwaysHard(lastLetter(stem))))
    sg[kLoc] = stem + (soft ? "ю" : "у");
  else
    sg[kLoc] = soft ? stem + "і" : hardLocative(stem);
  const std::string nomPl = part(lexeme, "nom.pl", stem + (soft ? "і" : std::string(hardI(stem))));
  pluralFrom(nomPl, out);
  const std::string plStem = withoutLast(nomPl);
  const bool softPl = lastLetter(nomPl) == "і" && !isVelar(lastLetter(plStem));
  out.plural[kGen] = plStem + (softPl ? (endPl ? "ёў" : "яў") : (endPl ? "оў" : "аў"));
  return out;
}

// Neuter nouns in -о, -а (hard) and -е, -ё (soft).
NounForms secondDeclensionNeuter(const Lexeme& lexeme) {
  const std::string& lemma = lexeme.lemma;
  const auto last = lastLetter(lemma);
  const std::string stem = withoutLast(lemma);
  const bool soft = last == "е" || last == "ё";
  const bool endSg = last == "о" || last == "ё" || has(lexeme, "end") || has(lexeme, "endsg");
  const bool endPl = has(lexeme, "end") || has(lexeme, "endpl");
  NounForms out;
  auto& sg = out.singular;
  sg[kNom] = sg[kAcc] = lemma;
  sg[kGen] = stem + (soft ? "я" : "а");
  sg[kDat] = stem + (soft ? "ю" : "у");
  sg[kIns] = stem + (soft ? (endSg ? "ём" : "ем") : (endSg ? "ом" : "ам"));
  sg[kLoc] = soft ? stem + "і" : hardLocative(stem);
  // A stressed ending moves the stress onto the stem in the plural (акно – вокны): only a given
  // plural is trusted there.
  const bool plainPlural = !endSg || lexeme.parts.count("nom.pl");
  if (plainPlural) {
    const std::string nomPl =
        part(lexeme, "nom.pl", stem + (soft ? "і" : std::string(hardI(stem))));
    pluralFrom(nomPl, out);
    if (soft) out.plural[kGen] = withoutLast(nomPl) + (endPl ? "ёў" : "яў");
  }
  return out;
}

// Feminine nouns in -ь and in a hard consonant (памяць, ноч).
NounForms thirdDeclension(const Lexeme& lexeme) {
  const std::string& lemma = lexeme.lemma;
  const bool soft = lastLetter(lemma) == "ь";
  const std::string stem = soft ? withoutLast(lemma) : lemma;
  const auto last = lastLetter(stem);
  const std::string beforeLast = withoutLast(stem);
  NounForms out;
  auto& sg = out.singular;
  sg[kNom] = sg[kAcc] = lemma;
  sg[kGen] = sg[kDat] = sg[kLoc] = stem + (soft ? "і" : "ы");
  // After a vowel the consonant doubles in the instrumental (памяццю, ноччу, but радасцю).
  std::string doubled = stem;
  const bool afterDz = last == "з" && lastLetter(beforeLast) == "д";
  if (afterDz && isVowel(lastLetter(withoutLast(beforeLast))))
    doubled = withoutLast(beforeLast) + "ддз";
  else if (!afterDz && isVowel(lastLetter(beforeLast)))
    doubled = stem + std::string(last);
  sg[kIns] = doubled + (soft ? "ю" : "у");
  pluralFrom(part(lexeme, "nom.pl", sg[kGen]), out);
  // -асць, -осць nouns: магчымасцей.
  if (soft && stem.ends_with("сц")) out.plural[kGen] = stem + "ей";
  return out;
}

// A noun with a plural only (дзверы, грошы, акуляры): the lemma is its nominative, the other
// cases follow from it as any plural's do, but for the genitive, which the source gives.
void addPluralOnlyNoun(const Lexeme& lexeme, Paradigm& paradigm) {
  const auto last = lastLetter(lexeme.lemma);
  if (last != "ы" && last != "і")
    throw InflectionError("a plural-only noun must end in ы or і: '" + lexeme.lemma + "'");
  if (!lexeme.parts.count("gen.pl"))
    throw InflectionError("a plural-only noun needs gen.pl=: '" + lexeme.lemma + "'");
  NounForms forms;
  pluralFrom(lexeme.lemma, forms);
  auto& pl = forms.plural;
  for (std::size_t c = 0; c < kCases.size(); ++c)
    pl[c] = part(lexeme, std::string(kCases[c]) + ".pl", pl[c]);
  const bool animate = has(lexeme, "an");
  if (!lexeme.parts.count("acc.pl")) pl[kAcc] = animate ? pl[kGen] : pl[kNom];
  for (std::size_t c = 0; c < kCases.size(); ++c)
    paradigm.add(pl[c],
                 std::string("<mfn>") + (animate ? "<aa>" : "<nn>") + "<pl><" + kCases[c] + ">");
}

// The longer instrumental that a feminine -ой, -ай, -ёй, -яй has beside it (рукою, хатаю, зямлёю).
std::string longInstrumental(const std::string& form) {
  if (!form.ends_with("й")) return {};
  return withoutLast(form) + "ю";
}

void addNoun(const Lexeme& lexeme, Paradigm& paradigm) {
  if (has(lexeme, "pl")) {
    addPluralOnlyNoun(lexeme, paradigm);
    return;
  }
  const std::string gender = has(lexeme, "m") ? "m" : has(lexeme, "f") ? "f" : "nt";
  const bool animate = has(lexeme, "an");
  const std::string anim = animate ? "<aa>" : "<nn>";
  const auto last = lastLetter(lexeme.lemma);
  // An indeclinable noun, or one whose paradigm the source spells out only in part.
  if (has(lexeme, "indecl") || has(lexeme, "noforms")) {
    paradigm.add(lexeme.lemma, "<" + gender + ">" + anim + "<sg><nom>");
    return;
  }
  NounForms forms;
  if (gender == "f" && (last == "а" || last == "я")) {
    forms = firstDeclension(lexeme);
  } else if (gender == "m" && (last == "а" || last == "я")) {
    forms = firstDeclension(lexeme);
  } else if (gender == "m" && !isVowel(last)) {
    forms = secondDeclensionMasculine(lexeme);
  } else if (gender == "nt" && isOneOf(last, {"о", "а", "е", "ё"})) {
    forms = secondDeclensionNeuter(lexeme);
  } else if (gender == "f" && !isVowel(last)) {
    forms = thirdDeclension(lexeme);
  } else {
    throw InflectionError("the ending of '" + lexeme.lemma + "' fits no declension of its gender");
  }
  // Given forms replace the computed ones before the accusative copies them (людзей).
  for (int number = 0; number < 2; ++number) {
    auto& row = number == 0 ? forms.singular : forms.plural;
    for (std::size_t c = 0; c < kCases.size(); ++c)
      row[c] = part(lexeme, std::string(kCases[c]) + (number == 0 ? ".sg" : ".pl"), row[c]);
  }
  // Only masculine nouns of the second declension take the genitive for an animate accusative
  // singular (карыстальніка, but жанчыну, бацьку).
  const bool secondMasculine = gender == "m" && !isVowel(last);
  if (!lexeme.parts.count("acc.sg") && forms.singular[kAcc].empty())
    forms.singular[kAcc] = animate && secondMasculine ? forms.singular[kGen] : forms.singular[kNom];
  if (!lexeme.parts.count("acc.pl") && !forms.plural[kNom].empty())
    forms.plural[kAcc] = animate ? forms.plural[kGen] : forms.plural[kNom];
  const bool singularOnly = has(lexeme, "sg");
  const bool feminineA = gender == "f" && (last == "а" || last == "я");
  for (int number = 0; number < 2; ++number) {
    if (number == 1 && singularOnly) break;
    const auto& row = number == 0 ? forms.singular : forms.plural;
    const std::string numberTag = number == 0 ? "<sg>" : "<pl>";
    for (std::size_t c = 0; c < kCases.size(); ++c) {
      const std::string tags = "<" + gender + ">" + anim + numberTag + "<" + kCases[c] + ">";
      paradigm.add(row[c], tags);
      if (feminineA && number == 0 && c == kIns && !lexeme.parts.count("ins.sg"))
        paradigm.add(longInstrumental(row[c]), tags);
    }
  }
}

// --- adjectives ---

void addAdjective(const Lexeme& lexeme, Paradigm& paradigm) {
  const std::string& lemma = lexeme.lemma;
  const auto last = lastLetter(lemma);
  if (last != "ы" && last != "і")
    throw InflectionError("an adjective must end in ы or і: '" + lemma + "'");
  const std::string stem = withoutLast(lemma);
  const bool velar = isVelar(lastLetter(stem));
  const bool soft = last == "і" && !velar;
  const bool stressed = has(lexeme, "end");
  if (soft && stressed)
    throw InflectionError("a soft adjective with a stressed ending: '" + lemma + "'");
  const std::string y = soft || velar ? "і" : "ы";
  // The vowel of the endings that are "-ага" unstressed, "-ога" stressed and "-яга" after soft.
  const std::string a = soft ? "я" : stressed ? "о" : "а";
  const std::string fNom = soft ? "яя" : "ая";
  const std::string fAcc = soft ? "юю" : "ую";
  const std::string m = "<m><an><sg>", f = "<f><an><sg>", nt = "<nt><an><sg>", pl = "<mfn><an><pl>";
  paradigm.add(lemma, m + "<nom>");
  paradigm.add(stem + a + "га", m + "<gen>");
  paradigm.add(stem + a + "му", m + "<dat>");
  paradigm.add(lemma, "<m><nn><sg><acc>");
  paradigm.add(stem + a + "га", "<m><aa><sg><acc>");
  paradigm.add(stem + y + "м", m + "<ins>");
  paradigm.add(stem + y + "м", m + "<loc>");
  paradigm.add(stem + fNom, f + "<nom>");
  for (const char* c : {"<gen>", "<dat>"}) paradigm.add(stem + a + "й", f + c);
  paradigm.add(stem + fAcc, f + "<acc>");
  paradigm.add(stem + a + "й", f + "<ins>");
  paradigm.add(stem + a + "ю", f + "<ins>");  // the longer instrumental: новаю, маладою
  paradigm.add(stem + a + "й", f + "<loc>");
  paradigm.add(stem + a + "е", nt + "<nom>");
  paradigm.add(stem + a + "га", nt + "<gen>");
  paradigm.add(stem + a + "му", nt + "<dat>");
  paradigm.add(stem + a + "е", nt + "<acc>");
  paradigm.add(stem + y + "м", nt + "<ins>");
  paradigm.add(stem + y + "м", nt + "<loc>");
  paradigm.add(stem + y + "я", pl + "<nom>");
  paradigm.add(stem + y + "х", pl + "<gen>");
  paradigm.add(stem + y + "м", pl + "<dat>");
  paradigm.add(stem + y + "я", "<mfn><nn><pl><acc>");
  paradigm.add(stem + y + "х", "<mfn><aa><pl><acc>");
  paradigm.add(stem + y + "мі", pl + "<ins>");
  paradigm.add(stem + y + "х", pl + "<loc>");
}

// --- verbs ---

struct VerbBase {
  std::string infinitive;
  bool reflexive = false;
};

// A reflexive verb is conjugated as its plain verb and the particle added at the end.
VerbBase verbBase(const std::string& lemma) {
  if (lemma.ends_with("цца")) return {withoutEnding(lemma, "цца") + "ць", true};
  if (lemma.ends_with("ся")) return {withoutEnding(lemma, "ся"), true};
  return {lemma, false};
}

// чытае – чытаецца, чытаць – чытацца, чытаю – чытаюся, чытаў – чытаўся, дасць – дасца.
std::string reflexive(const std::string& form, bool thirdSingularInVowel) {
  if (form.ends_with("сць")) return withoutEnding(form, "ць") + "ца";
  if (form.ends_with("ць")) return withoutEnding(form, "ць") + "цца";
  if (thirdSingularInVowel) return form + "цца";
  return form + "ся";
}

void addVerb(const Lexeme& lexeme, Paradigm& paradigm) {
  const VerbBase base = verbBase(lexeme.lemma);
  const std::string& inf = base.infinitive;
  if (!inf.ends_with("ць") && !inf.ends_with("ці") && !inf.ends_with("чы"))
    throw InflectionError("a verb must end in ць, ці, чы, цца or ся: '" + lexeme.lemma + "'");
  const bool perfective = has(lexeme, "perf");
  const std::string aspect = perfective ? "<perf>" : "<impf>";
  const bool stressed = has(lexeme, "end");

  // The present (future of a perfective) from 1sg, 2sg, 3pl, or the -аць/-аваць patterns.
  std::string p1sg = part(lexeme, "1sg", ""), p2sg = part(lexeme, "2sg", ""),
              p3pl = part(lexeme, "3pl", "");
  if (has(lexeme, "aj")) {  // чытаць: чытаю, чытаеш, чытаюць
    const std::string stem = withoutEnding(inf, "ць");
    p1sg = stem + "ю";
    p2sg = stem + "еш";
    p3pl = stem + "юць";
  } else if (has(lexeme, "uj")) {  // працаваць: працую; маляваць: малюю
    std::string stem;
    if (inf.ends_with("аваць"))
      stem = withoutEnding(inf, "аваць") + "у";
    else if (inf.ends_with("яваць"))
      stem = withoutEnding(inf, "яваць") + "ю";
    else
      throw InflectionError("uj takes verbs in -аваць or -яваць: '" + lexeme.lemma + "'");
    p1sg = stem + "ю";
    p2sg = stem + "еш";
    p3pl = stem + "юць";
  }
  if (p1sg.empty() || p2sg.empty() || p3pl.empty())
    throw InflectionError("a verb needs 1sg=, 2sg= and 3pl= (or aj, uj): '" + lexeme.lemma + "'");
  // A verb whose 3sg, 1pl and 2pl are all given (есці: ясі, есць, ядзім, ясце) is not derived.
  const bool irregular =
      lexeme.parts.count("3sg") && lexeme.parts.count("1pl") && lexeme.parts.count("2pl");
  const bool second = p2sg.ends_with("іш") || p2sg.ends_with("ыш");
  if (!irregular && !second && !p2sg.ends_with("еш") && !p2sg.ends_with("эш") &&
      !p2sg.ends_with("ёш") && !p2sg.ends_with("аш"))
    throw InflectionError("2sg must end in еш, эш, ёш, аш, іш or ыш: '" + p2sg + "'");
  const std::string s2 = withoutEnding(p2sg, "ш");
  std::string p3sg = second ? s2 + "ць" : s2;
  std::string p1pl, p2pl;
  if (irregular) {
    // all three are given
  } else if (second || !stressed) {
    p1pl = s2 + "м";
    p2pl = s2 + "це";
  } else {  // нясеш – нясём, бярэш – бяром; the 2pl moves its vowels (несяце) and is given
    const std::string before = withoutLast(s2);
    p1pl = before + (isAlwaysHard(lastLetter(before)) ? "ом" : "ём");
  }
  const std::string tense = perfective ? "<fut>" : "<pres>";
  struct Slot {
    const char* key;
    std::string form;
    std::string tags;
  };
  std::vector<Slot> slots{
      {"inf", inf, "<inf>"},
      {"1sg", p1sg, tense + "<p1><sg>"},
      {"2sg", p2sg, tense + "<p2><sg>"},
      {"3sg", p3sg, tense + "<p3><sg>"},
      {"1pl", p1pl, tense + "<p1><pl>"},
      {"2pl", p2pl, tense + "<p2><pl>"},
      {"3pl", p3pl, tense + "<p3><pl>"},
  };
  // The past from a given list (нёс,несла,несло,неслі) or from an infinitive in -ць.
  std::array<std::string, 4> past;
  if (const auto given = lexeme.parts.find("past"); given != lexeme.parts.end()) {
    std::size_t at = 0;
    for (auto& form : past) {
      const std::size_t comma = given->second.find(',', at);
      if (at > given->second.size()) throw InflectionError("past= needs four forms: m,f,nt,pl");
      form = given->second.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
      at = comma == std::string::npos ? given->second.size() + 1 : comma + 1;
    }
    if (at <= given->second.size() || past[3].empty())
      throw InflectionError("past= needs four forms: m,f,nt,pl");
  } else if (inf.ends_with("ць") && isVowel(lastLetter(withoutEnding(inf, "ць")))) {
    const std::string stem = withoutEnding(inf, "ць");
    past = {stem + "ў", stem + "ла", stem + (has(lexeme, "pastend") ? "ло" : "ла"), stem + "лі"};
  }
  slots.push_back({"past.m", past[0], "<past><m><sg>"});
  slots.push_back({"past.f", past[1], "<past><f><sg>"});
  slots.push_back({"past.nt", past[2], "<past><nt><sg>"});
  slots.push_back({"past.pl", past[3], "<past><mfn><pl>"});
  // The imperative: given, or -й after a vowel (чытаю – чытай, працую – працуй).
  std::string imp = part(lexeme, "imp", "");
  if (imp.empty() && p1sg.ends_with("ю") && isVowel(lastLetter(withoutEnding(p1sg, "ю"))))
    imp = withoutEnding(p1sg, "ю") + "й";
  slots.push_back({"imp", imp, "<imp><p2><sg>"});
  slots.push_back({"imp.pl", imp.empty() ? "" : imp + "це", "<imp><p2><pl>"});
  // The adverbial participle: from the 3pl of an imperfective (чытаюць – чытаючы), unless its
  // stress may move (нясуць – несучы, стаяць – стоячы: marked end); from the masculine past of a
  // perfective (зрабіў – зрабіўшы).
  std::string gerund;
  if (perfective && !past[0].empty())
    gerund = past[0] + "шы";
  else if (!perfective && !stressed && !irregular && p3pl.ends_with("ць"))
    gerund = withoutEnding(p3pl, "ць") + "чы";
  slots.push_back({"ger", part(lexeme, "ger", gerund), perfective ? "<pp><adv>" : "<pprs><adv>"});

  for (auto& slot : slots) {
    std::string form = part(lexeme, slot.key, slot.form);
    if (form.empty()) continue;
    if (base.reflexive) {
      const bool vowel3sg = std::string_view(slot.key) == "3sg" && !form.ends_with("ць");
      form = std::string_view(slot.key) == "inf" ? lexeme.lemma : reflexive(form, vowel3sg);
    }
    paradigm.add(std::move(form), aspect + slot.tags);
  }
}

constexpr std::array<const char*, 12> kNounSlots{"nom.sg", "gen.sg", "dat.sg", "acc.sg",
                                                 "ins.sg", "loc.sg", "nom.pl", "gen.pl",
                                                 "dat.pl", "acc.pl", "ins.pl", "loc.pl"};
constexpr std::array<const char*, 13> kVerbSlots{"1sg",    "2sg",    "3sg",    "1pl",    "2pl",
                                                 "3pl",    "past",   "imp",    "imp.pl", "ger",
                                                 "past.m", "past.f", "past.pl"};

template <std::size_t N>
bool contains(const std::array<const char*, N>& list, const std::string& key) {
  return std::any_of(list.begin(), list.end(), [&](const char* k) { return key == k; });
}

}  // namespace

bool isKnownFlag(const std::string& tag, const std::string& flag) {
  if (tag == "<n>")
    return flag == "m" || flag == "f" || flag == "nt" || flag == "an" || flag == "end" ||
           flag == "endsg" || flag == "endpl" || flag == "u" || flag == "indecl" || flag == "sg" ||
           flag == "pl" || flag == "noforms";
  if (tag == "<adj>") return flag == "end";
  if (tag == "<vblex>")
    return flag == "impf" || flag == "perf" || flag == "aj" || flag == "uj" || flag == "end" ||
           flag == "pastend";
  return false;
}

bool isKnownPart(const std::string& tag, const std::string& key) {
  if (tag == "<n>") return contains(kNounSlots, key);
  if (tag == "<vblex>") return contains(kVerbSlots, key) || key == "past.nt";
  return false;
}

std::vector<WordForm> inflect(const Lexeme& lexeme) {
  Paradigm paradigm;
  if (lexeme.tag == "<n>")
    addNoun(lexeme, paradigm);
  else if (lexeme.tag == "<adj>")
    addAdjective(lexeme, paradigm);
  else if (lexeme.tag == "<vblex>")
    addVerb(lexeme, paradigm);
  paradigm.override(lexeme.forms);
  return paradigm.take();
}

}  // namespace kardyl::vocabulary
