#pragma once
// FP_GENERIC_OBJECT(Type, Base): FP_OBJECT for class templates.
//
// FP_OBJECT names a type by its spelling, so every instantiation of a template
// would share one name ("Variable" for Variable<bool> and Variable<int>). Type
// names key the registry, so each instantiation needs its own: this macro gives
// it the full C++ name of the instantiation ("fp::game::Variable<bool>") and is
// otherwise the same declaration. Concrete types keep using FP_OBJECT; their
// short names are what content files spell.

#include "engine/core/TypeInfo.h"
#include "game/Shell/TypeName.h"

#define FP_GENERIC_OBJECT(Type, Base) FP_OBJECT_NAMED(Type, Base, ::fp::game::FullTypeName<Type>())
