#pragma once
// The layout check the menu and garage tests make of every visible text: it fits its own
// rect (as its overflow setting says) and stays on a screen of w x h pixels.
namespace sp::test {

void ExpectTextsFit(int w, int h);

}  // namespace sp::test
