#pragma once
// The windows' own texts, CP1251 bytes (the UTF-8 form is in each comment).

namespace kardyl::texts {

// Application titles: before and after the main window first comes up.
inline constexpr char kTitleAtStart[] = "Mizonel";
// "Кардыль"
inline constexpr char kTitle[] = "\xCA\xE0\xF0\xE4\xFB\xEB\xFC";

// --- main window ---
// "Кардыль"
inline constexpr char kMainCaption[] = "\xCA\xE0\xF0\xE4\xFB\xEB\xFC";
// "  На пераклад:"
inline constexpr char kQueryLabel[] = "  \xCD\xE0 \xEF\xE5\xF0\xE0\xEA\xEB\xE0\xE4:";
// "У буфер"
inline constexpr char kCopyButton[] = "\xD3 \xE1\xF3\xF4\xE5\xF0";
// "Схаваць"
inline constexpr char kHideButton[] = "\xD1\xF5\xE0\xE2\xE0\xF6\xFC";
// "Пераклад"
inline constexpr char kDirectionFrame[] = "\xCF\xE5\xF0\xE0\xEA\xEB\xE0\xE4";
// "З беларускай"
inline constexpr char kFromBelarusian[] = "\xC7 \xE1\xE5\xEB\xE0\xF0\xF3\xF1\xEA\xE0\xE9";
// "З рускай"
inline constexpr char kFromRussian[] = "\xC7 \xF0\xF3\xF1\xEA\xE0\xE9";
// "ЗРН "ТАМРОК""
inline constexpr char kMakerLabel[] = "\xC7\xD0\xCD \"\xD2\xC0\xCC\xD0\xCE\xCA\"";

// menu
// "Файл"
inline constexpr char kMenuFile[] = "\xD4\xE0\xE9\xEB";
// "Выхад"
inline constexpr char kMenuExit[] = "\xC2\xFB\xF5\xE0\xE4";
// "Опцыі"
inline constexpr char kMenuOptions[] = "\xCE\xEF\xF6\xFB\xB3";
// "Настройки"
inline constexpr char kMenuSettings[] = "\xCD\xE0\xF1\xF2\xF0\xEE\xE9\xEA\xE8";
// "Колеры"
inline constexpr char kMenuColours[] = "\xCA\xEE\xEB\xE5\xF0\xFB";
inline constexpr char kMenuHelp[] = "Help";
// "Сайт ЗРН "Тамрок""
inline constexpr char kMenuSite[] = "\xD1\xE0\xE9\xF2 \xC7\xD0\xCD \"\xD2\xE0\xEC\xF0\xEE\xEA\"";
// "Пра ЗРН "Тамрок"..."
inline constexpr char kMenuAboutMaker[] =
    "\xCF\xF0\xE0 \xC7\xD0\xCD \"\xD2\xE0\xEC\xF0\xEE\xEA\"...";
// "Пра Кардыль..."
inline constexpr char kMenuAboutProgram[] = "\xCF\xF0\xE0 \xCA\xE0\xF0\xE4\xFB\xEB\xFC...";

// exit question: "Зачыніць праграму?", caption "Увага!"
inline constexpr char kExitQuestion[] =
    "\xC7\xE0\xF7\xFB\xED\xB3\xF6\xFC \xEF\xF0\xE0\xE3\xF0\xE0\xEC\xF3?";
inline constexpr char kExitCaption[] = "\xD3\xE2\xE0\xE3\xE0!";

// The maker's site menu item. The project has no public address yet, so it opens the installed
// README (its place comes from the build's install prefix).
inline constexpr char kSiteAddress[] = KARDYL_README_URL;

// shown for a failure that carries no text of its own: "Невядомая памылка"
inline constexpr char kUnknownError[] =
    "\xCD\xE5\xE2\xFF\xE4\xEE\xEC\xE0\xFF \xEF\xE0\xEC\xFB\xEB\xEA\xE0";

// --- settings dialog ---
// "Опцыі"
inline constexpr char kSettingsCaption[] = "\xCE\xEF\xF6\xFB\xB3";
// "Файл кардыля:"
inline constexpr char kPathLabel[] = "\xD4\xE0\xE9\xEB \xEA\xE0\xF0\xE4\xFB\xEB\xFF:";
// "Обзор"
inline constexpr char kBrowseButton[] = "\xCE\xE1\xE7\xEE\xF0";
inline constexpr char kOkButton[] = "Ok";
// "Паказваць застаўку"
inline constexpr char kShowSplash[] =
    "\xCF\xE0\xEA\xE0\xE7\xE2\xE0\xF6\xFC \xE7\xE0\xF1\xF2\xE0\xA2\xEA\xF3";
// "Пацвердзіць выхад"
inline constexpr char kConfirmExit[] =
    "\xCF\xE0\xF6\xE2\xE5\xF0\xE4\xE7\xB3\xF6\xFC \xE2\xFB\xF5\xE0\xE4";
// "Дадаваць пераклад ў спіс"
inline constexpr char kAppendResults[] =
    "\xC4\xE0\xE4\xE0\xE2\xE0\xF6\xFC \xEF\xE5\xF0\xE0\xEA\xEB\xE0\xE4 \xA2 \xF1\xEF\xB3\xF1";
// "Захоўваць настройкі"
inline constexpr char kSaveSettings[] =
    "\xC7\xE0\xF5\xEE\xA2\xE2\xE0\xF6\xFC \xED\xE0\xF1\xF2\xF0\xEE\xE9\xEA\xB3";
// file-open dialog: "Адкрыццё кардыля", filter "Файл кардыля (*.mzl)"
inline constexpr char kOpenDialogTitle[] =
    "\xC0\xE4\xEA\xF0\xFB\xF6\xF6\xB8 \xEA\xE0\xF0\xE4\xFB\xEB\xFF";
inline constexpr char kOpenDialogFilter[] = "\xD4\xE0\xE9\xEB \xEA\xE0\xF0\xE4\xFB\xEB\xFF (*.mzl)";

// --- about box ---
// "Пра ЗРН "Тамрок""
inline constexpr char kAboutMakerCaption[] =
    "\xCF\xF0\xE0 \xC7\xD0\xCD \"\xD2\xE0\xEC\xF0\xEE\xEA\"";
// "Пра Кардыль"
inline constexpr char kAboutProgramCaption[] = "\xCF\xF0\xE0 \xCA\xE0\xF0\xE4\xFB\xEB\xFC";

// --- colours dialog ---
// "Колеры"
inline constexpr char kColoursCaption[] = "\xCA\xEE\xEB\xE5\xF0\xFB";
// "Прыняць"
inline constexpr char kAcceptButton[] = "\xCF\xF0\xFB\xED\xFF\xF6\xFC";

}  // namespace kardyl::texts
