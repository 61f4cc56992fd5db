#pragma once
// Layout help shared by the smoke and tyre shops: brings a widget (the unlock button) to
// the height of a row of the shop list, keeping its x and z.
namespace sp {

class GameObject;

class ShopRow {
public:
    ShopRow() = delete;
    // Interface elements under the same parent line up their pivots; anything else lines
    // up its world height.
    static void AlignTo(GameObject* widget, GameObject* row);
};

}  // namespace sp
