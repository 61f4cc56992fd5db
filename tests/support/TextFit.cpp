/*
 * Checks the non-empty Text objects found in the current Runtime against their own rectangles and
 * a w by h screen, allowing half a unit for rounding; failures are non-fatal, so one run reports
 * them all.
 */
#include "support/TextFit.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sp::test {

void ExpectTextsFit(int w, int h) {
    for (Text* t : Runtime::Current().FindObjectsOfType<Text>()) {
        if (t->text.empty()) continue;
        SCOPED_TRACE(t->gameObject()->name + ": " + t->text);
        Rect r = t->rectTransform()->rect();
        // Best fit may shrink the text, so its smallest size decides. Otherwise overflowing text
        // is limited by width and wrapped text by height.
        if (t->resizeTextForBestFit) {
            EXPECT_LE(t->Layout(0, 1, t->resizeTextMinSize)->size().x, r.width + 0.5f);
        } else if (t->horizontalOverflow == HorizontalWrapMode::Overflow) {
            EXPECT_LE(t->preferredWidth(), r.width + 0.5f);
        } else {
            EXPECT_LE(t->preferredHeight(), r.height + 0.5f);
        }
        Rect sr = t->rectTransform()->screenRect();
        EXPECT_GE(sr.xMin(), -0.5f);
        EXPECT_GE(sr.yMin(), -0.5f);
        EXPECT_LE(sr.xMax(), float(w) + 0.5f);
        EXPECT_LE(sr.yMax(), float(h) + 0.5f);
    }
}

}  // namespace sp::test
