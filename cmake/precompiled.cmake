# One precompiled header for the game's libraries and programs, one for the
# tests; every target reuses them, so each is built once per build folder.
# A target whose flags make a header unusable (GCC then warns that it is
# invalid) simply parses the headers itself.
option(DEERHUNT_PCH "Precompile the standard and third-party headers most sources include" ON)

if(DEERHUNT_PCH)
  add_library(deerhunt_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/precompiled_anchor.cpp)
  target_link_libraries(deerhunt_pch PRIVATE fmt::fmt glm::glm)
  target_precompile_headers(deerhunt_pch PRIVATE ${CMAKE_CURRENT_LIST_DIR}/precompiled.h)
  target_compile_options(deerhunt_pch PRIVATE -Wno-error=invalid-pch)
endif()

# Libraries and programs without fmt (engine_math, engine_random) would find
# the precompiled header invalid: they are left out.
function(deerhunt_use_pch target)
  if(DEERHUNT_PCH)
    target_precompile_headers(${target} REUSE_FROM deerhunt_pch)
    target_compile_options(${target} PRIVATE -Wno-error=invalid-pch)
  endif()
endfunction()

function(deerhunt_use_test_pch target)
  if(DEERHUNT_PCH)
    if(NOT TARGET deerhunt_test_pch)
      add_library(deerhunt_test_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/precompiled_anchor.cpp)
      target_link_libraries(deerhunt_test_pch PRIVATE fmt::fmt glm::glm GTest::gtest GTest::gmock)
      target_precompile_headers(deerhunt_test_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/precompiled_tests.h)
      target_compile_options(deerhunt_test_pch PRIVATE -Wno-error=invalid-pch)
    endif()
    target_precompile_headers(${target} REUSE_FROM deerhunt_test_pch)
    # fmt's build flags are part of the header; a test that does not use fmt takes them anyway.
    target_link_libraries(${target} PRIVATE fmt::fmt)
    target_compile_options(${target} PRIVATE -Wno-error=invalid-pch)
  endif()
endfunction()
