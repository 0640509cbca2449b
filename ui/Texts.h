#pragma once
// The windows' own texts, as CP1251 bytes.
#include "files/Cp1251Literal.h"

namespace kardyl::texts {

// Application titles: before and after the main window first comes up.
inline constexpr char kTitleAtStart[] = "Mizonel";
inline constexpr const auto& kTitle = cp1251<u8"Кардыль">;

// --- main window ---
inline constexpr const auto& kMainCaption = cp1251<u8"Кардыль">;
inline constexpr const auto& kQueryLabel = cp1251<u8"  На пераклад:">;
inline constexpr const auto& kCopyButton = cp1251<u8"У буфер">;
inline constexpr const auto& kHideButton = cp1251<u8"Схаваць">;
inline constexpr const auto& kDirectionFrame = cp1251<u8"Пераклад">;
inline constexpr const auto& kFromBelarusian = cp1251<u8"З беларускай">;
inline constexpr const auto& kFromRussian = cp1251<u8"З рускай">;
inline constexpr const auto& kMakerLabel = cp1251<u8"ЗРН \"ТАМРОК\"">;

// shown when typed or pasted text holds a character the query box cannot take
inline constexpr const auto& kNotInCodePage = cp1251<u8"Гэтага знака няма ў кодзе CP1251">;

// shown when a look-up of the selection finds no word in it
inline constexpr const auto& kNoSelectedWord = cp1251<u8"Няма вылучанага слова">;
// shown when the selection's first word is longer than any word
inline constexpr const auto& kSelectedWordTooLong = cp1251<u8"Вылучанае занадта доўгае для слова">;
// the accessible name of the ornament picture
inline constexpr const auto& kOrnamentName = cp1251<u8"Арнамент ЗРН \"ТАМРОК\"">;

// menu
inline constexpr const auto& kMenuFile = cp1251<u8"Файл">;
inline constexpr const auto& kMenuExit = cp1251<u8"Выхад">;
inline constexpr const auto& kMenuOptions = cp1251<u8"Опцыі">;
inline constexpr const auto& kMenuSettings = cp1251<u8"Настройки">;
inline constexpr const auto& kMenuColours = cp1251<u8"Колеры">;
inline constexpr char kMenuHelp[] = "Help";
inline constexpr const auto& kMenuSite = cp1251<u8"Сайт ЗРН \"Тамрок\"">;
inline constexpr const auto& kMenuAboutMaker = cp1251<u8"Пра ЗРН \"Тамрок\"...">;
inline constexpr const auto& kMenuAboutProgram = cp1251<u8"Пра Кардыль...">;

// exit question and its caption
inline constexpr const auto& kExitQuestion = cp1251<u8"Зачыніць праграму?">;
inline constexpr const auto& kExitCaption = cp1251<u8"Увага!">;

// The maker's site menu item. The project has no public address yet, so it opens the installed
// README (its place comes from the build's install prefix).
inline constexpr char kSiteAddress[] = KARDYL_README_URL;

// shown for a failure that carries no text of its own
inline constexpr const auto& kUnknownError = cp1251<u8"Невядомая памылка">;

// --- settings dialog ---
inline constexpr const auto& kSettingsCaption = cp1251<u8"Опцыі">;
inline constexpr const auto& kPathLabel = cp1251<u8"Файл кардыля:">;
inline constexpr const auto& kBrowseButton = cp1251<u8"Обзор">;
inline constexpr char kOkButton[] = "Ok";
inline constexpr const auto& kShowSplash = cp1251<u8"Паказваць застаўку">;
inline constexpr const auto& kConfirmExit = cp1251<u8"Пацвердзіць выхад">;
inline constexpr const auto& kAppendResults = cp1251<u8"Дадаваць пераклад ў спіс">;
inline constexpr const auto& kSaveSettings = cp1251<u8"Захоўваць настройкі">;
// file-open dialog: its title and filter
inline constexpr const auto& kOpenDialogTitle = cp1251<u8"Адкрыццё кардыля">;
inline constexpr const auto& kOpenDialogFilter = cp1251<u8"Файл кардыля (*.mzl)">;

// --- about box ---
inline constexpr const auto& kAboutMakerCaption = cp1251<u8"Пра ЗРН \"Тамрок\"">;
inline constexpr const auto& kAboutProgramCaption = cp1251<u8"Пра Кардыль">;

// --- colours dialog ---
inline constexpr const auto& kColoursCaption = cp1251<u8"Колеры">;
inline constexpr const auto& kAcceptButton = cp1251<u8"Прыняць">;

}  // namespace kardyl::texts
