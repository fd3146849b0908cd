/*
 * Ties each UI enum to the names that content files may use for it, one macro use per enum, with
 * the C++ type, a readable label and the name and value pairs. The pairs are written out by hand
 * and are not derived from the enum, so a new or renamed enumerator needs its pair changed here
 * too. Each name is spelled exactly like its enumerator. The header includes the widget headers
 * that declare these enums, which makes it heavy, and UITypes.cpp includes it next to the types it
 * registers.
 */
#pragma once
// Private to engine/ui (.cpp files only): JSON readers for the UI enums, which
// files may write by name ("Filled", "MiddleCenter") or by number.

#include "engine/assets/NamedEnumCodec.h"
#include "engine/assets/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTriggerType.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace fp {

// Names belong to their own enum, so the same word can appear in several lists: "Overflow" is in
// both wrap modes, "Horizontal" in the fill method, the navigation mode and the grid axis, and
// "None" in the transition, the navigation mode and the aspect mode. Numbers follow the enum's
// declaration: TextAnchor counts up from UpperLeft = 0, so "MiddleCenter" and 4 mean the same
// anchor. Reordering an enum therefore keeps files that use names intact but changes the meaning
// of files that use numbers. ImageType and FillMethod are qualified because they live in fp::ui,
// while this block sits in fp.
FP_NAMED_ENUM_JSON_CODEC(RenderMode, "render mode", {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                 {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}, {"WorldSpace", RenderMode::WorldSpace})
FP_NAMED_ENUM_JSON_CODEC(ScaleMode, "scale mode", {"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                 {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize})
FP_NAMED_ENUM_JSON_CODEC(ui::ImageType, "image type", {"Simple", ui::ImageType::Simple}, {"Sliced", ui::ImageType::Sliced},
                 {"Filled", ui::ImageType::Filled})
FP_NAMED_ENUM_JSON_CODEC(ui::FillMethod, "fill method", {"Horizontal", ui::FillMethod::Horizontal},
                 {"Vertical", ui::FillMethod::Vertical}, {"Radial90", ui::FillMethod::Radial90},
                 {"Radial180", ui::FillMethod::Radial180}, {"Radial360", ui::FillMethod::Radial360})
FP_NAMED_ENUM_JSON_CODEC(TextAnchor, "text anchor", {"UpperLeft", TextAnchor::UpperLeft},
                 {"UpperCenter", TextAnchor::UpperCenter}, {"UpperRight", TextAnchor::UpperRight},
                 {"MiddleLeft", TextAnchor::MiddleLeft}, {"MiddleCenter", TextAnchor::MiddleCenter},
                 {"MiddleRight", TextAnchor::MiddleRight}, {"LowerLeft", TextAnchor::LowerLeft},
                 {"LowerCenter", TextAnchor::LowerCenter}, {"LowerRight", TextAnchor::LowerRight})
FP_NAMED_ENUM_JSON_CODEC(HorizontalWrapMode, "horizontal overflow", {"Wrap", HorizontalWrapMode::Wrap},
                 {"Overflow", HorizontalWrapMode::Overflow})
FP_NAMED_ENUM_JSON_CODEC(VerticalWrapMode, "vertical overflow", {"Truncate", VerticalWrapMode::Truncate},
                 {"Overflow", VerticalWrapMode::Overflow})
FP_NAMED_ENUM_JSON_CODEC(FontStyle, "font style", {"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold},
                 {"Italic", FontStyle::Italic}, {"BoldAndItalic", FontStyle::BoldAndItalic})
FP_NAMED_ENUM_JSON_CODEC(EventTriggerType, "event type", {"PointerEnter", EventTriggerType::PointerEnter},
                 {"PointerExit", EventTriggerType::PointerExit}, {"PointerDown", EventTriggerType::PointerDown},
                 {"PointerUp", EventTriggerType::PointerUp}, {"PointerClick", EventTriggerType::PointerClick},
                 {"Drag", EventTriggerType::Drag}, {"Drop", EventTriggerType::Drop},
                 {"Scroll", EventTriggerType::Scroll}, {"UpdateSelected", EventTriggerType::UpdateSelected},
                 {"Select", EventTriggerType::Select}, {"Deselect", EventTriggerType::Deselect},
                 {"Move", EventTriggerType::Move}, {"InitializePotentialDrag", EventTriggerType::InitializePotentialDrag},
                 {"BeginDrag", EventTriggerType::BeginDrag}, {"EndDrag", EventTriggerType::EndDrag},
                 {"Submit", EventTriggerType::Submit}, {"Cancel", EventTriggerType::Cancel})

FP_NAMED_ENUM_JSON_CODEC(SelectableTransition, "transition", {"None", SelectableTransition::None},
                 {"ColorTint", SelectableTransition::ColorTint}, {"SpriteSwap", SelectableTransition::SpriteSwap},
                 {"Animation", SelectableTransition::Animation})
FP_NAMED_ENUM_JSON_CODEC(NavigationMode, "navigation mode", {"None", NavigationMode::None},
                 {"Horizontal", NavigationMode::Horizontal}, {"Vertical", NavigationMode::Vertical},
                 {"Automatic", NavigationMode::Automatic}, {"Explicit", NavigationMode::Explicit})

FP_NAMED_ENUM_JSON_CODEC(SliderDirection, "slider direction", {"LeftToRight", SliderDirection::LeftToRight},
                 {"RightToLeft", SliderDirection::RightToLeft}, {"BottomToTop", SliderDirection::BottomToTop},
                 {"TopToBottom", SliderDirection::TopToBottom})
FP_NAMED_ENUM_JSON_CODEC(MovementType, "movement type", {"Unrestricted", MovementType::Unrestricted},
                 {"Elastic", MovementType::Elastic}, {"Clamped", MovementType::Clamped})
FP_NAMED_ENUM_JSON_CODEC(GridCorner, "grid corner", {"UpperLeft", GridCorner::UpperLeft}, {"UpperRight", GridCorner::UpperRight},
                 {"LowerLeft", GridCorner::LowerLeft}, {"LowerRight", GridCorner::LowerRight})
FP_NAMED_ENUM_JSON_CODEC(GridAxis, "grid axis", {"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical})
FP_NAMED_ENUM_JSON_CODEC(GridConstraint, "grid constraint", {"Flexible", GridConstraint::Flexible},
                 {"FixedColumnCount", GridConstraint::FixedColumnCount}, {"FixedRowCount", GridConstraint::FixedRowCount})
FP_NAMED_ENUM_JSON_CODEC(FitMode, "fit mode", {"Unconstrained", FitMode::Unconstrained}, {"MinSize", FitMode::MinSize},
                 {"PreferredSize", FitMode::PreferredSize})
FP_NAMED_ENUM_JSON_CODEC(AspectMode, "aspect mode", {"None", AspectMode::None},
                 {"WidthControlsHeight", AspectMode::WidthControlsHeight},
                 {"HeightControlsWidth", AspectMode::HeightControlsWidth}, {"FitInParent", AspectMode::FitInParent},
                 {"EnvelopeParent", AspectMode::EnvelopeParent})

}  // namespace fp
