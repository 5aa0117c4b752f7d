# The compile settings of the project's own targets, given to each target by
# name instead of globally, so that they reach exactly the targets that ask:
#
#   borvik_target(<target> [QT])
#
# compiles <target> with the project's warnings and keeps IEEE semantics: the
# arithmetic relies on the x87 extended format's rounding and on its checks
# for inf and NaN, so the compiler must never reassociate or drop them. QT also
# runs Qt's moc on the target; the Qt-free libraries (statistics/, input/) and
# their tests and fuzz targets never see it.
#
#   borvik_offscreen(<target>)
#
# links Qt's offscreen platform into a test program where Qt is static (the
# Windows build): there no plugin is loaded at run time, and only the
# desktop's own platform comes with the Gui library.
function(borvik_offscreen target)
    get_target_property(type Qt6::Gui TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
        qt_import_plugins(${target} INCLUDE Qt6::QOffscreenIntegrationPlugin)
    endif()
endfunction()

# borvik_qt_test(<name> <target> [<VAR=value>...])
#
# adds the Qt Test program <target> as the test <name>, with the given
# environment. In the Windows build it runs under wine through
# scripts/wine-qtest.sh, which hands the QT_* variables on in the form wine
# passes and prints Qt Test's log: without a console a Windows program's
# Qt Test log goes to the debugger, not to ctest.
function(borvik_qt_test name target)
    if(WIN32 AND CMAKE_CROSSCOMPILING)
        add_test(NAME ${name}
                 COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-qtest.sh $<TARGET_FILE:${target}>)
    else()
        add_test(NAME ${name} COMMAND ${target})
    endif()
    if(ARGN)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARGN}")
    endif()
endfunction()

function(borvik_target target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "QT" "" "")
    target_compile_options(${target} PRIVATE -Wall -Wextra -fno-fast-math)
    # WebAssembly (emscripten): the arithmetic's faults are C++ exceptions
    # (statistics/UExtendedTools.h); without an exception option when
    # compiling and when linking, emcc compiles no catch, and the first throw
    # ends the program. WebAssembly's own exceptions (-fwasm-exceptions), not
    # emcc's older ones in JavaScript (-fexceptions), which send every call
    # that may throw through JavaScript: with those the statistics command at
    # n = 100 took twice as long in the page (docs/performance.md). Every
    # object of a program, GoogleTest's too, must use the same kind; browsers
    # run them from Chrome 95, Firefox 100 and Safari 15.2 on, node from 17.
    # Memory grows as a program needs it (16 MiB at the start). With
    # -DBORVIK_WASM_EXCEPTIONS=OFF the build takes emcc's exceptions in
    # JavaScript: the page's second core, for browsers without WebAssembly's
    # own (scripts/web.sh builds it in build-web-js/).
    if(EMSCRIPTEN)
        if(BORVIK_WASM_EXCEPTIONS)
            set(exceptions -fwasm-exceptions)
        else()
            set(exceptions -fexceptions)
        endif()
        target_compile_options(${target} PRIVATE ${exceptions})
        target_link_options(${target} PRIVATE ${exceptions} -sALLOW_MEMORY_GROWTH=1)
    endif()
    if(arg_QT)
        set_target_properties(${target} PROPERTIES AUTOMOC ON)
    endif()
endfunction()
