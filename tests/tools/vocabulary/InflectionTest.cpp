// Full paradigms of every pattern the inflection engine knows, each checked by hand against a
// Belarusian grammar's tables, in the analyser's tag names.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vocabulary/Inflection.h"
#include "tools/vocabulary/VocabularySource.h"

namespace kardyl::vocabulary {
namespace {

// One source line as the vocabulary reader takes it.
Lexeme lexemeOf(const std::string& line) {
  // The cases go through the real reader, so their lines must obey the source format; a line that
  // the reader refuses fails the test with its SourceError.
  std::istringstream in(line);
  auto lexemes = readVocabulary(in);
  EXPECT_EQ(lexemes.size(), 1u) << line;
  // EXPECT_EQ records a failure but lets the function go on, so the empty list has to be handled
  // here: calling front() on it would be undefined.
  return lexemes.empty() ? Lexeme{} : lexemes.front();
}

// Splits at any run of whitespace. The expected paradigms are joined from several literals, so
// each literal but the last must end in a space; without it two forms would merge into one and the
// later ones would shift to the wrong tags.
std::vector<std::string> words(const std::string& spaced) {
  std::istringstream in(spaced);
  std::vector<std::string> out;
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

// "form<tags>" per form, in paradigm order.
std::vector<std::string> shown(const std::vector<WordForm>& forms) {
  // Joining the text with its tags lets one comparison of lists check spelling, tags, order and
  // number of forms together.
  std::vector<std::string> out;
  for (const auto& form : forms) out.push_back(form.text + form.tags);
  return out;
}

// A source line and the cells expected from it, where the position of a cell decides its number
// and case. A noun without a plural has just the first six cells. One without a singular fills
// those six with "-" so that its plural forms keep their positions. A cell with a slash holds
// variants that share the same tags.
struct NounCase {
  const char* line;
  const char* forms;  // nom gen dat acc ins loc, singular then plural
  // Named by the lemma that begins the source line.
  friend void PrintTo(const NounCase& c, std::ostream* os) {
    // GoogleTest finds this friend through its argument and uses it to describe the parameter;
    // otherwise it would print the bytes of the two pointers. For "хата | n f | дом" the text
    // before " |" is хата.
    const std::string_view source = c.line;
    *os << source.substr(0, source.find(" |"));
  }
};

// "form<tags>" for each of the variants in a cell written "рукой/рукою".
void addVariants(std::vector<std::string>& out, const std::string& cell, const std::string& tags) {
  // Marks the first byte of the variant being read. Looking for the slash byte by byte is sound in
  // UTF-8, because no byte of a Cyrillic letter equals an ASCII character. In "рукой/рукою" the
  // slash is at byte 10, so the first variant is bytes 0 to 9 and the second starts at 11.
  std::size_t at = 0;
  while (true) {
    const auto slash = cell.find('/', at);
    // When no slash is left, npos itself is the length and takes the rest of the cell. The
    // subtraction is for the case where a slash was found and turns its position into a length. A
    // cell without a slash therefore gives exactly one entry.
    out.push_back(cell.substr(at, slash == std::string::npos ? slash : slash - at) + tags);
    if (slash == std::string::npos) return;
    at = slash + 1;
  }
}

// Turns the cells into the list that shown() should give. The index counts "-" cells too, though
// they add no form. Index 4 is the singular instrumental, and index 10 is the plural one, since 10
// % 6 is 4. For хата, cell 4 is "хатай/хатаю" and gives хатай<f><nn><sg><ins> and then
// хатаю<f><nn><sg><ins>, so the engine must give the variants in that order as well.
std::vector<std::string> nounParadigm(const std::string& genderAnimacy, const char* forms) {
  static const char* kCases[] = {"nom", "gen", "dat", "acc", "ins", "loc"};
  const auto list = words(forms);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] != "-")
      addVariants(out, list[i],
                  genderAnimacy + (i < 6 ? "<sg>" : "<pl>") + "<" + kCases[i % 6] + ">");
  return out;
}

// The cases below run under the name Paradigms/Nouns, so the plain tests called Nouns further down
// make a separate suite and do not clash with this fixture.
class Nouns : public ::testing::TestWithParam<NounCase> {};

TEST_P(Nouns, DeclineAsTheTablesSay) {
  const Lexeme lexeme = lexemeOf(GetParam().line);
  // The expected gender comes from the marks of the source line, not from the engine's output. The
  // reader demands one gender of an ordinary noun, so a noun with neither m nor f is neuter. This
  // would be wrong for a plural-only noun, which has no gender mark; those have a test of their
  // own that passes <mfn>.
  std::string tags = lexeme.flags.count("m") ? "<m>" : lexeme.flags.count("f") ? "<f>" : "<nt>";
  // The mark an in the source gives the tag <aa>, and its absence gives <nn>. A noun carries the
  // same tag through its whole paradigm, unlike an adjective, where it changes in the accusative.
  tags += lexeme.flags.count("an") ? "<aa>" : "<nn>";
  EXPECT_EQ(shown(inflect(lexeme)), nounParadigm(tags, GetParam().forms));
}

// A given part replaces the derived form and may supply the stem for others: gen.sg=радка leads
// from радок to радку, радком and радкі, while gen.pl=дзён changes that one cell. The marks end
// and endpl stand for stressed endings: вада has вадой where хата has хатай, and горад has гарадоў
// where сайт has сайтаў. An animate noun repeats its genitive as the plural accusative, and a
// masculine one does so in the singular too: студэнт gives студэнта and студэнтаў, but жанчына
// gives жанчыну and жанчын.
INSTANTIATE_TEST_SUITE_P(
    Paradigms, Nouns,
    ::testing::Values(
        // feminine -а: hard, after г/к/х with their changes, stressed, and -я, -ія
        NounCase{"хата | n f | дом",
                 "хата хаты хаце хату хатай/хатаю хаце хаты хат хатам хаты хатамі хатах"},
        NounCase{
            "кніга | n f | книга",
            "кніга кнігі кнізе кнігу кнігай/кнігаю кнізе кнігі кніг кнігам кнігі кнігамі кнігах"},
        NounCase{
            "тэчка | n f gen.pl=тэчак | папка",
            "тэчка тэчкі тэчцы тэчку тэчкай/тэчкаю тэчцы тэчкі тэчак тэчкам тэчкі тэчкамі тэчках"},
        NounCase{"рука | n f end nom.pl=рукі | рука",
                 "рука рукі руцэ руку рукой/рукою руцэ рукі рук рукам рукі рукамі руках"},
        NounCase{"вада | n f end nom.pl=воды | вода",
                 "вада вады вадзе ваду вадой/вадою вадзе воды вод водам воды водамі водах"},
        NounCase{"вуліца | n f | улица",
                 "вуліца вуліцы вуліцы вуліцу вуліцай/вуліцаю вуліцы вуліцы вуліц вуліцам вуліцы "
                 "вуліцамі вуліцах"},
        NounCase{"мова | n f | язык",
                 "мова мовы мове мову мовай/моваю мове мовы моў мовам мовы мовамі мовах"},
        NounCase{
            "жанчына | n f an | женщина",
            "жанчына жанчыны жанчыне жанчыну жанчынай/жанчынаю жанчыне жанчыны жанчын жанчынам "
            "жанчын жанчынамі жанчынах"},
        NounCase{
            "лінія | n f | линия",
            "лінія лініі лініі лінію лініяй/лініяю лініі лініі ліній лініям лініі лініямі лініях"},
        NounCase{
            "функцыя | n f | функция",
            "функцыя функцыі функцыі функцыю функцыяй/функцыяю функцыі функцыі функцый функцыям "
            "функцыі функцыямі функцыях"},
        NounCase{
            "зямля | n f end nom.pl=землі gen.pl=земляў | земля",
            "зямля зямлі зямлі зямлю зямлёй/зямлёю зямлі землі земляў землям землі землямі землях"},
        // masculine: hard, -у genitive, oblique stem, animate, soft -ь and -й
        NounCase{"сайт | n m | сайт",
                 "сайт сайта сайту сайт сайтам сайце сайты сайтаў сайтам сайты сайтамі сайтах"},
        NounCase{"горад | n m nom.pl=гарады endpl | город",
                 "горад горада гораду горад горадам горадзе гарады гарадоў гарадам гарады "
                 "гарадамі гарадах"},
        NounCase{"стол | n m gen.sg=стала end | стол",
                 "стол стала сталу стол сталом стале сталы сталоў сталам сталы сталамі сталах"},
        NounCase{"курсор | n m | курсор",
                 "курсор курсора курсору курсор курсорам курсоры курсоры курсораў курсорам "
                 "курсоры курсорамі курсорах"},
        NounCase{"памер | n m u | размер",
                 "памер памеру памеру памер памерам памеры памеры памераў памерам памеры "
                 "памерамі памерах"},
        NounCase{"радок | n m gen.sg=радка end | строка",
                 "радок радка радку радок радком радку радкі радкоў радкам радкі радкамі "
                 "радках"},
        NounCase{"карыстальнік | n m an | пользователь",
                 "карыстальнік карыстальніка карыстальніку карыстальніка карыстальнікам "
                 "карыстальніку карыстальнікі карыстальнікаў карыстальнікам карыстальнікаў "
                 "карыстальнікамі карыстальніках"},
        NounCase{"сябар | n m an gen.sg=сябра endpl | друг",
                 "сябар сябра сябру сябра сябрам сябру сябры сяброў сябрам сяброў сябрамі "
                 "сябрах"},
        NounCase{"вучань | n m an gen.sg=вучня | ученик",
                 "вучань вучня вучню вучня вучнем вучню вучні вучняў вучням вучняў вучнямі "
                 "вучнях"},
        NounCase{"студэнт | n m an | студент",
                 "студэнт студэнта студэнту студэнта студэнтам студэнце студэнты студэнтаў "
                 "студэнтам студэнтаў студэнтамі студэнтах"},
        NounCase{"пароль | n m | пароль",
                 "пароль пароля паролю пароль паролем паролі паролі пароляў паролям паролі "
                 "паролямі паролях"},
        NounCase{"музей | n m | музей",
                 "музей музея музею музей музеем музеі музеі музеяў музеям музеі музеямі "
                 "музеях"},
        NounCase{"дзень | n m gen.sg=дня end gen.pl=дзён | день",
                 "дзень дня дню дзень днём дні дні дзён дням дні днямі днях"},
        NounCase{"чалавек | n m an nom.pl=людзі gen.pl=людзей ins.pl=людзьмі | человек",
                 "чалавек чалавека чалавеку чалавека чалавекам чалавеку людзі людзей людзям "
                 "людзей людзьмі людзях"},
        // neuter: -о with a given plural, -а, -е, -нне
        NounCase{"акно | n nt nom.pl=вокны gen.pl=вокнаў | окно",
                 "акно акна акну акно акном акне вокны вокнаў вокнам вокны вокнамі вокнах"},
        NounCase{"слова | n nt gen.pl=слоў | слово",
                 "слова слова слову слова словам слове словы слоў словам словы словамі словах"},
        NounCase{"месца | n nt gen.pl=месцаў | место",
                 "месца месца месцу месца месцам месцы месцы месцаў месцам месцы месцамі "
                 "месцах"},
        NounCase{"паведамленне | n nt | сообщение",
                 "паведамленне паведамлення паведамленню паведамленне паведамленнем "
                 "паведамленні паведамленні паведамленняў паведамленням паведамленні "
                 "паведамленнямі паведамленнях"},
        NounCase{"поле | n nt nom.pl=палі endpl | поле",
                 "поле поля полю поле полем полі палі палёў палям палі палямі палях"},
        // feminine -ь and hard consonant: the doubled instrumental
        NounCase{"колькасць | n f | количество",
                 "колькасць колькасці колькасці колькасць колькасцю колькасці колькасці "
                 "колькасцей колькасцям колькасці колькасцямі колькасцях"},
        NounCase{"памяць | n f sg | память", "памяць памяці памяці памяць памяццю памяці"},
        NounCase{"ноч | n f sg | ночь", "ноч ночы ночы ноч ноччу ночы"},
        NounCase{"жыццё | n nt sg | жизнь", "жыццё жыцця жыццю жыццё жыццём жыцці"}));

// These lines have no gender, so the expected tags are passed by hand as <mfn>. The six dashes
// move the index past the singular, and дзверы at index 6 becomes the plural nominative.
TEST(Nouns, PluralOnlyDeclineFromTheirNominative) {
  // The accusative is the one case left out of the line besides the nominative lemma, and it
  // repeats that lemma because the noun is not animate.
  EXPECT_EQ(
      shown(inflect(lexemeOf("дзверы | n pl gen.pl=дзвярэй dat.pl=дзвярам ins.pl=дзвярыма "
                             "loc.pl=дзвярах | двери"))),
      nounParadigm("<mfn><nn>", "- - - - - - дзверы дзвярэй дзвярам дзверы дзвярыма дзвярах"));
  // With just the genitive given, the other cases are built on the lemma without its last vowel.
  // The soft сані takes -ям, -ямі and -ях, where the hard акуляры below takes -ам, -амі and -ах.
  EXPECT_EQ(shown(inflect(lexemeOf("сані | n pl gen.pl=саней | сани"))),
            nounParadigm("<mfn><nn>", "- - - - - - сані саней саням сані санямі санях"));
  EXPECT_EQ(shown(inflect(lexemeOf("акуляры | n pl gen.pl=акуляраў | очки"))),
            nounParadigm("<mfn><nn>",
                         "- - - - - - акуляры акуляраў акулярам акуляры акулярамі акулярах"));
  // The animate accusative copies the given genitive дзяцей. The dative and locative still come
  // from the nominative, дзецям and дзецях, so an irregular genitive does not change the stem of
  // its neighbours.
  EXPECT_EQ(shown(inflect(lexemeOf("дзеці | n an pl gen.pl=дзяцей ins.pl=дзецьмі | дети"))),
            nounParadigm("<mfn><aa>", "- - - - - - дзеці дзяцей дзецям дзяцей дзецьмі дзецях"));
}

TEST(Nouns, IndeclinableGiveTheirLemmaOnly) {
  // The mark indecl leaves a single form, tagged as singular nominative; the lemma is not repeated
  // for the other cases or for the plural.
  EXPECT_EQ(shown(inflect(lexemeOf("маці | n f an indecl | мать"))),
            std::vector<std::string>{"маці<f><aa><sg><nom>"});
}

// The masculine and the plural have seven cells because their accusative depends on the animacy of
// the noun described; the feminine and the neuter have six. That makes 7 + 6 + 6 + 7 = 26 cells,
// which must stay in step with the table of tags in the test below.
struct AdjectiveCase {
  const char* line;
  // m: nom gen dat acc(inanimate) acc(animate) ins loc; f: nom gen dat acc ins loc;
  // nt: nom gen dat acc ins loc; pl: nom gen dat acc(inanimate) acc(animate) ins loc
  const char* forms;
  // Named by the lemma that begins the source line.
  friend void PrintTo(const AdjectiveCase& c, std::ostream* os) {
    const std::string_view source = c.line;
    *os << source.substr(0, source.find(" |"));
  }
};

class Adjectives : public ::testing::TestWithParam<AdjectiveCase> {};

TEST_P(Adjectives, DeclineAsTheTablesSay) {
  // Runs parallel to the cells of a case. Here <an> marks a form that serves nouns of either
  // animacy, and <nn> and <aa> appear just on the split accusatives. For новы, cell 3 is
  // новы<m><nn><sg><acc> and cell 4 is новага<m><aa><sg><acc>. The tag <an> is not the mark an of
  // a noun's source line, which becomes <aa>.
  static const char* kTags[] = {
      "<m><an><sg><nom>",   "<m><an><sg><gen>",   "<m><an><sg><dat>",   "<m><nn><sg><acc>",
      "<m><aa><sg><acc>",   "<m><an><sg><ins>",   "<m><an><sg><loc>",   "<f><an><sg><nom>",
      "<f><an><sg><gen>",   "<f><an><sg><dat>",   "<f><an><sg><acc>",   "<f><an><sg><ins>",
      "<f><an><sg><loc>",   "<nt><an><sg><nom>",  "<nt><an><sg><gen>",  "<nt><an><sg><dat>",
      "<nt><an><sg><acc>",  "<nt><an><sg><ins>",  "<nt><an><sg><loc>",  "<mfn><an><pl><nom>",
      "<mfn><an><pl><gen>", "<mfn><an><pl><dat>", "<mfn><nn><pl><acc>", "<mfn><aa><pl><acc>",
      "<mfn><an><pl><ins>", "<mfn><an><pl><loc>"};
  const auto list = words(GetParam().forms);
  // Has to stop the test, not merely report, because the loop below uses the index of a cell in
  // kTags, and a longer list would read past the end of the array.
  ASSERT_EQ(list.size(), std::size(kTags));
  std::vector<std::string> expected;
  // Cell 11, the feminine instrumental, holds two variants, as in новай/новаю. Both get the same
  // tag, so 26 cells give 27 expected forms.
  for (std::size_t i = 0; i < list.size(); ++i) addVariants(expected, list[i], kTags[i]);
  EXPECT_EQ(shown(inflect(lexemeOf(GetParam().line))), expected);
}

// The five lemmas cover the ways the endings differ. Stress turns -ага into -ога: новага but
// маладога. After к and г the lemma ends in -і and has вялікія where новы has новыя, yet the stem
// still counts as hard, with вялікага and дарагога. The soft сіні also ends in -і but takes
// сіняга, сіняя and сінюю. The final letter alone therefore does not tell a soft adjective from a
// hard one; the consonant before it matters.
INSTANTIATE_TEST_SUITE_P(
    Paradigms, Adjectives,
    ::testing::Values(AdjectiveCase{"новы | adj | новый",
                                    "новы новага новаму новы новага новым новым "
                                    "новая новай новай новую новай/новаю новай "
                                    "новае новага новаму новае новым новым "
                                    "новыя новых новым новыя новых новымі новых"},
                      AdjectiveCase{"малады | adj end | молодой",
                                    "малады маладога маладому малады маладога маладым маладым "
                                    "маладая маладой маладой маладую маладой/маладою маладой "
                                    "маладое маладога маладому маладое маладым маладым "
                                    "маладыя маладых маладым маладыя маладых маладымі маладых"},
                      AdjectiveCase{"вялікі | adj | большой",
                                    "вялікі вялікага вялікаму вялікі вялікага вялікім вялікім "
                                    "вялікая вялікай вялікай вялікую вялікай/вялікаю вялікай "
                                    "вялікае вялікага вялікаму вялікае вялікім вялікім "
                                    "вялікія вялікіх вялікім вялікія вялікіх вялікімі вялікіх"},
                      AdjectiveCase{"дарагі | adj end | дорогой",
                                    "дарагі дарагога дарагому дарагі дарагога дарагім дарагім "
                                    "дарагая дарагой дарагой дарагую дарагой/дарагою дарагой "
                                    "дарагое дарагога дарагому дарагое дарагім дарагім "
                                    "дарагія дарагіх дарагім дарагія дарагіх дарагімі дарагіх"},
                      AdjectiveCase{"сіні | adj | синий",
                                    "сіні сіняга сіняму сіні сіняга сінім сінім "
                                    "сіняя сіняй сіняй сінюю сіняй/сіняю сіняй "
                                    "сіняе сіняга сіняму сіняе сінім сінім "
                                    "сінія сініх сінім сінія сініх сінімі сініх"}));

// A case has fourteen cells: the infinitive, six personal forms, four past forms, two imperatives
// and the participle. A "-" is a demand as well as a filler: the form is left out of the expected
// list, so the test fails if the engine gives one there.
struct VerbCase {
  const char* line;
  // inf 1sg 2sg 3sg 1pl 2pl 3pl, past m f nt pl, imperative sg pl, adverbial participle;
  // "-" for a form the verb does not get
  const char* forms;
  // Named by the lemma that begins the source line.
  friend void PrintTo(const VerbCase& c, std::ostream* os) {
    const std::string_view source = c.line;
    *os << source.substr(0, source.find(" |"));
  }
};

class Verbs : public ::testing::TestWithParam<VerbCase> {};

TEST_P(Verbs, ConjugateAsTheTablesSay) {
  const Lexeme lexeme = lexemeOf(GetParam().line);
  // The aspect decides three things: the tag that follows each form, the tense of the personal
  // forms, and the kind of participle at the end. The same cell 1 is thus
  // раблю<impf><pres><p1><sg> for рабіць and зраблю<perf><fut><p1><sg> for зрабіць.
  const std::string aspect = lexeme.flags.count("perf") ? "<perf>" : "<impf>";
  const std::string tense = lexeme.flags.count("perf") ? "<fut>" : "<pres>";
  // The order must match the cells of VerbCase, since the index is the one link between a form and
  // its tags. The aspect tag is not part of these strings; it is put in front of them when the
  // expected list is built.
  const std::vector<std::string> tags{"<inf>",
                                      tense + "<p1><sg>",
                                      tense + "<p2><sg>",
                                      tense + "<p3><sg>",
                                      tense + "<p1><pl>",
                                      tense + "<p2><pl>",
                                      tense + "<p3><pl>",
                                      "<past><m><sg>",
                                      "<past><f><sg>",
                                      "<past><nt><sg>",
                                      "<past><mfn><pl>",
                                      "<imp><p2><sg>",
                                      "<imp><p2><pl>",
                                      lexeme.flags.count("perf") ? "<pp><adv>" : "<pprs><adv>"};
  const auto list = words(GetParam().forms);
  // Stops the test on a miscounted case before the loop can index past the end of tags.
  ASSERT_EQ(list.size(), tags.size());
  std::vector<std::string> expected;
  // The index moves on over a "-", so later forms keep their own tags. The case of жыць lacks the
  // participle and gives 13 expected forms from its 14 cells.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] != "-") expected.push_back(list[i] + aspect + tags[i]);
  EXPECT_EQ(shown(inflect(lexeme)), expected);
}

// The marks aj and uj derive the present from the infinitive, чытаю and працую; other verbs give
// 1sg, 2sg and 3pl, and 2sg=пішаш yields піша, пішам and пішаце. An imperative that is neither
// given nor derived is absent, as for бачыць. The participle follows the third plural in пішучы
// but the past in the perfective зрабіўшы. The mark pastend gives the neuter жыло where чытаць has
// чытала. A reflexive form adds -ся, as in вучуся, and a final -ць becomes -цца, as in вучацца.
INSTANTIATE_TEST_SUITE_P(
    Paradigms, Verbs,
    ::testing::Values(
        // the first conjugation: the чытаць type, the -аваць type, after a hushing consonant
        VerbCase{"чытаць | vblex impf aj | читать",
                 "чытаць чытаю чытаеш чытае чытаем чытаеце чытаюць "
                 "чытаў чытала чытала чыталі чытай чытайце чытаючы"},
        VerbCase{"працаваць | vblex impf uj | работать",
                 "працаваць працую працуеш працуе працуем працуеце працуюць "
                 "працаваў працавала працавала працавалі працуй працуйце працуючы"},
        VerbCase{"маляваць | vblex impf uj | рисовать",
                 "маляваць малюю малюеш малюе малюем малюеце малююць "
                 "маляваў малявала малявала малявалі малюй малюйце малюючы"},
        VerbCase{"пісаць | vblex impf 1sg=пішу 2sg=пішаш 3pl=пішуць imp=пішы | писать",
                 "пісаць пішу пішаш піша пішам пішаце пішуць "
                 "пісаў пісала пісала пісалі пішы пішыце пішучы"},
        // stressed endings: 1pl in -ём, -ом; the given 2pl, past and participle
        VerbCase{"несці | vblex impf 1sg=нясу 2sg=нясеш 3pl=нясуць end 2pl=несяце "
                 "past=нёс,несла,несло,неслі imp=нясі ger=несучы | нести",
                 "несці нясу нясеш нясе нясём несяце нясуць "
                 "нёс несла несло неслі нясі нясіце несучы"},
        VerbCase{"пячы | vblex impf 1sg=пяку 2sg=пячэш 3pl=пякуць end 2pl=печаце "
                 "past=пёк,пякла,пякло,пяклі imp=пячы | печь",
                 "пячы пяку пячэш пячэ пячом печаце пякуць пёк пякла пякло пяклі пячы пячыце -"},
        VerbCase{"жыць | vblex impf 1sg=жыву 2sg=жывеш 3pl=жывуць end 2pl=жывяце imp=жыві "
                 "pastend | жить",
                 "жыць жыву жывеш жыве жывём жывяце жывуць "
                 "жыў жыла жыло жылі жыві жывіце -"},
        // the second conjugation, imperfective and perfective (future, past participle)
        VerbCase{"рабіць | vblex impf 1sg=раблю 2sg=робіш 3pl=робяць imp=рабі | делать",
                 "рабіць раблю робіш робіць робім робіце робяць "
                 "рабіў рабіла рабіла рабілі рабі рабіце робячы"},
        VerbCase{"зрабіць | vblex perf 1sg=зраблю 2sg=зробіш 3pl=зробяць imp=зрабі | сделать",
                 "зрабіць зраблю зробіш зробіць зробім зробіце зробяць "
                 "зрабіў зрабіла зрабіла зрабілі зрабі зрабіце зрабіўшы"},
        VerbCase{"бачыць | vblex impf 1sg=бачу 2sg=бачыш 3pl=бачаць | видеть",
                 "бачыць бачу бачыш бачыць бачым бачыце бачаць "
                 "бачыў бачыла бачыла бачылі - - бачачы"},
        // reflexive verbs take the particle after their plain forms
        VerbCase{"з'яўляцца | vblex impf aj | являться",
                 "з'яўляцца з'яўляюся з'яўляешся з'яўляецца з'яўляемся з'яўляецеся "
                 "з'яўляюцца з'яўляўся з'яўлялася з'яўлялася з'яўляліся з'яўляйся "
                 "з'яўляйцеся з'яўляючыся"},
        VerbCase{"вучыцца | vblex impf 1sg=вучу 2sg=вучыш 3pl=вучаць imp=вучы | учиться",
                 "вучыцца вучуся вучышся вучыцца вучымся вучыцеся вучацца "
                 "вучыўся вучылася вучылася вучыліся вучыся вучыцеся вучачыся"},
        // an irregular verb, every form given
        VerbCase{"удацца | vblex perf 1sg=удам 2sg=удасі 3sg=удасць 1pl=удадзім 2pl=удасце "
                 "3pl=удадуць past=удаў,удала,удало,удалі | удаться",
                 "удацца удамся удасіся удасца удадзімся удасцеся удадуцца "
                 "удаўся удалася удалося удаліся - - удаўшыся"},
        VerbCase{"есці | vblex impf 1sg=ем 2sg=ясі 3sg=есць 1pl=ядзім 2pl=ясце 3pl=ядуць "
                 "past=еў,ела,ела,елі imp=еш | есть",
                 "есці ем ясі есць ядзім ясце ядуць еў ела ела елі еш ешце -"}));

// A word with tags in the grammar field is taken over as it stands. Here it adds a future to a
// verb whose six personal forms share one spelling and differ in their tags alone.
TEST(Verbs, WrittenOutFormsJoinTheParadigm) {
  const auto forms =
      inflect(lexemeOf("быць | vblex impf 1sg=ёсць 2sg=ёсць 3sg=ёсць 1pl=ёсць 2pl=ёсць 3pl=ёсць "
                       "past=быў,была,было,былі imp=будзь будзе<impf><fut><p3><sg> | быть"));
  // The written-out form comes after the derived ones and keeps its own tags.
  EXPECT_EQ(shown(forms).back(), "будзе<impf><fut><p3><sg>");
  // Index 7 is the masculine past, after the infinitive and six personal forms, which shows that
  // the added form has not shifted the regular order.
  EXPECT_EQ(shown(forms)[7], "быў<impf><past><m><sg>");
}

}  // namespace
}  // namespace kardyl::vocabulary
