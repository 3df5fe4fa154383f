#pragma once
#define SHELL_API __attribute__((visibility("default")))
