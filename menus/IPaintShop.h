#pragma once
// What the garage asks of its paint shop: start painting when the paint view opens,
// whether a stroke is going on (the orbit drag then leaves the pointer to the brush),
// and hiding the paint shop's own canvas when the garage opens. The paint shop's
// component implements it; the garage finds it through a Ref<Component> and works
// without one.
namespace sp {

class IPaintShop {
public:
    virtual ~IPaintShop() = default;
    virtual void BeginPaint() = 0;
    virtual bool isPainting() const = 0;
    virtual void HidePaintCanvas() {}
};

}  // namespace sp
