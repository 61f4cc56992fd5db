#pragma once
// A roadside LED board: a grid of amber dots showing one or two lines of text, set
// with SetText. A '|' in the text starts a new line ("LAP|1/3" shows LAP above 1/3),
// markup tags such as <color=orange> are dropped, and letters show in upper case.
// A line too long for the board scrolls from right to left; shorter lines are centred.
//
// The dots are drawn into a texture on the panel's own material; it is redrawn only
// when the text or the scroll position changes and only while something draws frames
// (texture() always returns it up to date, for screenshots and tests).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace sp {

class MeshRenderer;
class Texture2D;
class Transform;

class LedSign : public Component {
public:
    // Board size in dots. Rows hold `maxLines` lines of 7 dots, one dark row between
    // lines and a dark border row/column all round.
    int columns = 96;
    int maxLines = 2;
    int pixelsPerDot = 4;
    float scrollDotsPerSecond = 16.0f;
    Color litColor{1.0f, 0.62f, 0.10f, 1.0f};
    Color darkColor{0.13f, 0.09f, 0.06f, 1.0f};
    Color backColor{0.03f, 0.03f, 0.035f, 1.0f};
    // The renderer whose material shows the dots; found on this object when unset.
    Ref<MeshRenderer> panel;

    void SetText(std::string text);
    const std::string& text() const { return text_; }
    // The lines as shown (upper case, markup removed, at most maxLines).
    const std::vector<std::string>& lines() const { return lines_; }

    int rows() const;
    static int RowsFor(int lines);
    // Whether the dot at (column, row) is lit now; row 0 is the top, column 0 the left
    // as seen by a reader facing the board.
    bool Led(int column, int row) const;
    // How far each line has scrolled, in dots (0 for lines that fit).
    int ScrollOffset(int line) const;

    // The board picture, redrawn first if it is out of date.
    std::shared_ptr<Texture2D> texture();
    // Puts the board picture on the panel's material (done on Awake and Start; call it
    // after changing `panel` later).
    void BindPanel();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // A sign prop: two posts, a dark frame and the board, `panelWidth` metres wide with its
    // bottom `height` metres above the object's origin. The board faces the object's +Z:
    // turn that towards the drivers who should read it.
    static LedSign* CreateSignProp(const std::string& name, Transform* parent, const Vector3& position,
                                   const Quaternion& rotation, float panelWidth = 8.0f, float height = 2.6f);

private:
    void draw();
    int lineTop(int line) const;

    std::string text_;
    std::vector<std::string> lines_;
    float scrollTime_ = 0;
    std::vector<int> drawnOffsets_;
    bool dirty_ = true;
    std::shared_ptr<Texture2D> texture_;
};

}  // namespace sp
