/*
 * Fills the shared type registry with the UI's components and assets, after the render types. The
 * whole list sits in the initialiser of a local static, so the first call does the work and later
 * calls return at once.
 */
#include "engine/ui/UITypes.h"

#include "engine/assets/Reflect.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Font.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/DropdownItem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/UICodecs.h"

namespace fp {

// A new UI type needs a line here as well as its own Reflect. Shared bases such as LayoutGroup and
// HorizontalOrVerticalLayoutGroup are not listed, only the concrete groups built on them.
void RegisterUITypes() {
  // C++ runs this initialiser once even when threads race to it; the others wait until the list is
  // complete.
  static const bool done = [] {
    RegisterRenderTypes();
    TypeRegistry& r = TypeRegistry::Get();
    r.Register<RectTransform>();
    r.Register<Canvas>();
    r.Register<CanvasScaler>();
    r.Register<CanvasGroup>();
    r.Register<RectMask2D>();
    r.Register<ui::Image>();
    r.Register<RawImage>();
    r.Register<Text>();
    r.Register<Font>();
    r.Register<GraphicRaycaster>();
    r.Register<EventTrigger>();
    r.Register<Selectable>();
    r.Register<Button>();
    // Toggle.h declares this class under the name "UIToggle", not its C++ name.
    r.Register<ui::Toggle>();
    r.Register<ToggleGroup>();
    r.Register<Slider>();
    r.Register<ScrollRect>();
    r.Register<LayoutElement>();
    r.Register<HorizontalLayoutGroup>();
    r.Register<VerticalLayoutGroup>();
    r.Register<GridLayoutGroup>();
    r.Register<ContentSizeFitter>();
    r.Register<AspectRatioFitter>();
    r.Register<Dropdown>();
    r.Register<DropdownItem>();
    return true;
  }();
  (void)done;
}

}  // namespace fp
