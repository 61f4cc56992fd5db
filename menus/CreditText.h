#pragma once
// The credits, drawn by the immediate-mode pass while their object is active: lines
// centred across the screen at screen height / 2 + k * a, a = 0.9 * the title size,
// sizes from the 800 x 480 design (30 and 20) times Config::WidthRatio. The skin styles
// "CreditTitre" and "CreditText" are used when the game's skin has them.
#include <string>

#include "engine/core/Component.h"

namespace sp {

class GUIStyle;

class CreditText : public Component {
public:
    // Configuration texts (an empty one leaves its line out).
    std::string title = "Skid Patrol";
    std::string studio = "A game by the Skid Patrol team";
    std::string contact = "Made with our own small engine, in C++";
    std::string musicHeading = "Music";
    std::string composer = "Menu tune and sounds synthesised by the game itself";
    std::string attributionHeading = "Fonts";
    std::string attribution = "DejaVu Sans, from the DejaVu fonts project";
    std::string closing = "Thank you for playing";

    struct Line {
        int k;  // step from the middle of the screen
        const std::string* text;
        bool titleStyle;
    };
    // The lines in drawing order.
    static constexpr int kLineCount = 8;
    void Lines(Line out[kLineCount]) const;

    static int TitleSize();
    static int TextSize();

    void OnGUI() override;

private:
    static GUIStyle styleFor(const char* name, bool titleStyle);
};

}  // namespace sp
