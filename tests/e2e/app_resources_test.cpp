// The resources of velkaro.exe as Windows reads them: the application manifest (run
// as the invoker, Windows 10 and later, per-monitor DPI awareness version 2 as Qt 6
// sets it at run time), parsed by the system itself, beside the icon and the version.
// The test runs in the folder that holds velkaro.exe.

#include <windows.h>

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr char Program[] = "velkaro.exe";
// The supportedOS Id of Windows 10 and Windows 11.
constexpr GUID Windows10 = {
    0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}};

class ProgramResources : public ::testing::Test {
protected:
    ProgramResources()
        : module_(::LoadLibraryExA(Program, nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    ~ProgramResources() override {
        if (module_ != nullptr)
            ::FreeLibrary(module_);
    }

    // The bytes of a resource; empty when there is none.
    std::string Resource(LPCSTR type, LPCSTR name) const {
        HRSRC found = ::FindResourceA(module_, name, type);
        if (found == nullptr)
            return {};
        HGLOBAL loaded = ::LoadResource(module_, found);
        const auto* bytes = static_cast<const char*>(::LockResource(loaded));
        return bytes ? std::string(bytes, ::SizeofResource(module_, found)) : std::string();
    }

    HMODULE module_;
};

// The manifest's own activation context, as the loader builds it when the program starts.
class ManifestContext {
public:
    ManifestContext() {
        ACTCTXA request = {};
        request.cbSize = sizeof request;
        request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        request.lpSource = Program;
        request.lpResourceName = MAKEINTRESOURCEA(1);
        handle_ = ::CreateActCtxA(&request);
    }
    ~ManifestContext() {
        if (Valid())
            ::ReleaseActCtx(handle_);
    }
    ManifestContext(const ManifestContext&) = delete;
    ManifestContext& operator=(const ManifestContext&) = delete;

    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    // The bytes of one kind of information; empty when the system has none.
    std::string Query(ULONG what) const {
        std::string information(4096, '\0');
        SIZE_T written = 0;
        if (!::QueryActCtxW(0, handle_, nullptr, what, information.data(), information.size(),
                            &written))
            return {};
        information.resize(written);
        return information;
    }

private:
    HANDLE handle_;
};

TEST_F(ProgramResources, TheIconTheVersionAndTheManifestAreEmbedded) {
    ASSERT_NE(module_, nullptr) << "run in the folder of " << Program;
    EXPECT_FALSE(Resource(MAKEINTRESOURCEA(14), "IDI_ICON1").empty()) << "the icon";
    EXPECT_FALSE(Resource(MAKEINTRESOURCEA(16), MAKEINTRESOURCEA(1)).empty()) << "the version";
    const std::string manifest = Resource(MAKEINTRESOURCEA(24), MAKEINTRESOURCEA(1));
    ASSERT_FALSE(manifest.empty()) << "the manifest";
    EXPECT_NE(manifest.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                            "WindowsSettings\">PerMonitorV2, PerMonitor</dpiAwareness>"),
              std::string::npos);
    EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos);
    EXPECT_EQ(manifest.find("activeCodePage"), std::string::npos)
        << "the system's code page stays the program's";
}

TEST_F(ProgramResources, TheSystemReadsTheManifestAsRunAsInvokerOnWindows10AndLater) {
    const ManifestContext context;
    ASSERT_TRUE(context.Valid()) << "the system refused the manifest: " << ::GetLastError();

    const std::string runLevel = context.Query(RunlevelInformationInActivationContext);
    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level = {};
    ASSERT_GE(runLevel.size(), sizeof level);
    std::memcpy(&level, runLevel.data(), sizeof level);
    EXPECT_EQ(level.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
    EXPECT_EQ(level.UiAccess, 0u);

    // A count, then one element per supportedOS; their size differs between versions
    // of Windows, so the Id is looked for in the bytes.
    const std::string compatibility = context.Query(CompatibilityInformationInActivationContext);
    DWORD elements = 0;
    ASSERT_GE(compatibility.size(), sizeof elements);
    std::memcpy(&elements, compatibility.data(), sizeof elements);
    EXPECT_EQ(elements, 1u);
    const std::string windows10(reinterpret_cast<const char*>(&Windows10), sizeof Windows10);
    EXPECT_NE(compatibility.find(windows10), std::string::npos);
}

} // namespace
