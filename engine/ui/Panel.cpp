/*
 * Creates a child object and stretches its rect over the parent before adding the Panel.
 */
#include "engine/ui/Panel.h"

#include "engine/ui/RectTransform.h"

namespace sp {

Panel* Panel::Create(const std::string& name, Component* parent) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->Stretch();
    return rt->gameObject()->AddComponent<Panel>();
}

}  // namespace sp
