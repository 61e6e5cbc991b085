// orvisten-host.exe: the game's executable. Everything else lives in ScriptHookV.dll, beside the world.
extern "C" __declspec(dllimport) int OrvistenHostMain(int argc, char** argv);

int main(int argc, char** argv) { return OrvistenHostMain(argc, argv); }
