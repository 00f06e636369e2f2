// The match's side of the settings: the start score and the exact-checkout
// option, read from Kelvra.ini when the window is made and written back when
// it closes.
#include "match/match.h"

#include "match/matchview.h"
#include "settings/inifile.h"
#include "startup/seged.h"

#include <exception>

namespace kelvra {

namespace {

constexpr std::string_view Section = "Def";
constexpr std::string_view StartScoreKey = "Indul";
constexpr std::string_view ExactCheckoutKey = "KellKiszallo";
constexpr std::int32_t DefaultStartScore = 501;
constexpr bool DefaultExactCheckout = true;

} // namespace

std::string Match::SettingsFilePath() const { return SettingsFilePathIn(settingsFolder_, NativePathStyle); }

void Match::LoadSettings()
{
    const IniFile settings(SettingsFilePath());
    StartScore = settings.ReadInteger(Section, StartScoreKey, DefaultStartScore);
    ExactCheckout = settings.ReadBool(Section, ExactCheckoutKey, DefaultExactCheckout);
    view_.SetCheckBox1Checked(ExactCheckout);
    view_.SetEdit1Text(VarToIntText(StartScore));
}

void Match::SaveSettings()
{
    // Closing must never fail on account of the settings: a folder that does
    // not exist or a file that cannot be written leaves the old file as it was.
    try {
        ExactCheckout = view_.CheckBox1Checked();
        StartScore = TextToInt(view_.Edit1Text());
        IniFile settings(SettingsFilePath());
        settings.WriteInteger(Section, StartScoreKey, StartScore);
        settings.WriteBool(Section, ExactCheckoutKey, ExactCheckout);
    } catch (const std::exception&) {}
}

void Match::FormClose() { SaveSettings(); }

void Match::aBeallitExecute() { view_.SetPanel4Visible(!view_.Panel4Visible()); }

} // namespace kelvra
