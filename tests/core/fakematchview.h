// A board that records what the match shows, for the match tests.
// SPDX-License-Identifier: MIT
#pragma once

#include "match/matchview.h"

#include <string>
#include <string_view>
#include <vector>

namespace kelvra::test {

// A settings folder that does not exist: the match starts from the defaults
// and saves nothing.
inline const std::string NoSettingsFolder = "/nonexistent-kelvra-test-folder";

// Plays the scoring window: keeps what the match shows and logs the entry
// box's colour changes and select-alls, so tests can check their order.
class FakeMatchView final : public MatchView {
public:
    std::string entryText;
    Color entryColor = Color::clWindow;
    std::vector<Color> colorLog;
    int selectAllCount = 0;
    std::string selectedText; // the box's text at the last select-all
    std::string label1;
    std::string label2;
    bool image1Visible = false;
    bool image2Visible = false;
    bool checkBox1 = false;
    std::string edit1;
    bool panel4 = false;

    [[nodiscard]] std::string EditEx1Text() const override { return entryText; }
    void SetEditEx1Text(std::string_view text) override { entryText = text; }
    void SetEditEx1Color(Color color) override
    {
        entryColor = color;
        colorLog.push_back(color);
    }
    void SelectAllEditEx1() override
    {
        ++selectAllCount;
        selectedText = entryText;
    }
    void SetLabel1Caption(std::string_view caption) override { label1 = caption; }
    void SetLabel2Caption(std::string_view caption) override { label2 = caption; }
    void SetImage1Visible(bool visible) override { image1Visible = visible; }
    void SetImage2Visible(bool visible) override { image2Visible = visible; }
    [[nodiscard]] bool CheckBox1Checked() const override { return checkBox1; }
    void SetCheckBox1Checked(bool checked) override { checkBox1 = checked; }
    [[nodiscard]] std::string Edit1Text() const override { return edit1; }
    void SetEdit1Text(std::string_view text) override { edit1 = text; }
    [[nodiscard]] bool Panel4Visible() const override { return panel4; }
    void SetPanel4Visible(bool visible) override { panel4 = visible; }
};

} // namespace kelvra::test
