#include <iostream>

int main()
{
    std::cout << "Kelvorane has no main window yet.\n";
}
