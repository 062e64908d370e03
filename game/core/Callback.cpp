/*
 * Writes the error line for a payload that CallWith could not read as the method's parameter type;
 * the listener's method is not called.
 */
#include "game/core/Callback.h"

#include "engine/core/Log.h"

namespace Observer {

void Callback::ReportWrongPayload(EventID topic, const std::type_info& listener,
                                  const std::type_info& expected, const Payload& payload) {
    heft::Log::Error("event {}: {} expects a {} payload but was posted {}", EventIDName(topic),
                     TypeNameOf(listener), TypeNameOf(expected), payload.TypeName());
}

} // namespace Observer
