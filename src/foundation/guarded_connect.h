#pragma once

#include "foundation/diagnostics.h"

#include <QObject>
#include <QString>

#include <type_traits>
#include <utility>

namespace guarded_connect {

/// Makes a handler with the body's own parameters, so that Qt passes on as many of the signal's arguments as the
/// body takes.
template <class tCall>
struct tHandler;

template <class tClass, class tResult, class... tArguments>
struct tHandler<tResult (tClass::*)(tArguments...) const> {
    template <class tBody>
    static auto Make(QString aContext, tBody aBody)
    {
        return [lContext = std::move(aContext), lBody = std::move(aBody)](tArguments... aArguments) {
            Guarded(lContext, [&] { lBody(aArguments...); });
        };
    }
};

}  // namespace guarded_connect

/// Connects aSignal of aSender to aBody while aReceiver lives. The body runs `Guarded` under aContext
/// ("tClass.Method"), so that a failure is reported instead of crossing the event loop. Like a slot, it takes the
/// first of the signal's arguments, as many as it names.
template <class tClass, class tSignal, class tBody>
QMetaObject::Connection ConnectGuarded(const std::type_identity_t<tClass>* aSender, tSignal tClass::*aSignal,
                                       const QObject* aReceiver, QString aContext, tBody aBody)
{
    return QObject::connect(
        aSender, aSignal, aReceiver,
        guarded_connect::tHandler<decltype(&tBody::operator())>::Make(std::move(aContext), std::move(aBody)));
}
