#include "cameras/CamaraPiscina.h"

#include "platform/scene/TypeBuilder.h"

namespace {

const bool registered = RegisterComponent<CamaraPiscina>("CamaraPiscina", [](auto& type) {
    type.template RequiresOnObject<VirtualCamera>("VirtualCamera");
    type.Operation("CambiarPrioridadIntro", &CamaraPiscina::CambiarPrioridadIntro);
});

}  // namespace
