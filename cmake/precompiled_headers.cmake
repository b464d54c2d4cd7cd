# Four precompiled headers serve the whole tree. They hold no header of ours, so our edits never rebuild them.
set(core_headers
    <algorithm> <array> <atomic> <cmath> <cstdint> <functional> <map> <memory> <mutex> <optional> <set> <span>
    <stdexcept> <unordered_map> <variant> <vector> <QByteArray> <QList> <QObject> <QString> <QStringList>)
set(widget_headers ${core_headers} <QApplication> <QBoxLayout> <QKeyEvent> <QPainter> <QPainterPath> <QPointer> <QWidget>)
set(test_headers <gtest/gtest.h> <gmock/gmock.h>)

function(kelvorane_precompiled_header name libraries)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${name}.cpp CONTENT "// Gives a target that has only headers something to compile.\n")
    add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE ${libraries})
    target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

kelvorane_precompiled_header(pch_core Qt6::Gui ${core_headers})
kelvorane_precompiled_header(pch_core_tests "Qt6::Gui;GTest::gmock" ${core_headers} ${test_headers})
kelvorane_precompiled_header(pch_widgets Qt6::Widgets ${widget_headers})
kelvorane_precompiled_header(pch_widgets_tests "Qt6::Widgets;GTest::gmock" ${widget_headers} ${test_headers})
