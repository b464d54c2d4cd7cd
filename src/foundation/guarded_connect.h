#pragma once

#include "foundation/diagnostics.h"

#include <QObject>
#include <QString>

#include <type_traits>
#include <utility>

/// Connects aSignal of aSender to aBody while aReceiver lives. The body runs `Guarded` under aContext
/// ("tClass.Method"), so that a failure is reported instead of crossing the event loop. The body takes either all of
/// the signal's arguments or none.
template <class tClass, class tSignal, class tBody>
QMetaObject::Connection ConnectGuarded(const std::type_identity_t<tClass>* aSender, tSignal tClass::*aSignal,
                                       const QObject* aReceiver, QString aContext, tBody aBody)
{
    return QObject::connect(
        aSender, aSignal, aReceiver,
        [lContext = std::move(aContext), lBody = std::move(aBody)](const auto&... aArguments) -> void {
            Guarded(lContext, [&] {
                if constexpr (std::is_invocable_v<const tBody&, decltype(aArguments)...>)
                    lBody(aArguments...);
                else
                    lBody();
            });
        });
}
