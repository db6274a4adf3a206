// The game program: the whole run is WinMain's.
#include "app/main.h"

int main() { return WinMain(); }
