set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

include_directories(${PROJECT_SOURCE_DIR})
add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
add_link_options(-Wl,--as-needed)

# Keeps the precompiled header, and so everything built on it, reusable by ccache.
add_compile_options("SHELL:-Xclang -fno-pch-timestamp")

if(PONDERO_CHECK)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_options(-Werror -D_GLIBCXX_ASSERTIONS -fno-omit-frame-pointer ${sanitizers})
  # Checks as calls rather than inline code: the build is much quicker and a third of the size.
  add_compile_options(-fsanitize-address-outline-instrumentation)
  # ASan already reports what these would, and they double the size of every member access.
  add_compile_options(-fno-sanitize=null,alignment,vptr,function)
  add_link_options(${sanitizers})
endif()

# This standard library's own stable_sort uses a function that it has deprecated.
add_compile_options(-Wno-deprecated-declarations)
