#pragma once
// Command maps: each menu command id routes to one handler, and each command-update id to one
// update handler, as the framework's command and command-update maps do.
#include <functional>
#include <string>
#include <vector>

class CCmdTarget;

// What a command-update handler may change about the item of one command.
class CCmdUI {
public:
    explicit CCmdUI(int id) : m_nID(id) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(bool bOn = true);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetText(const std::string& text);

    // Runs the update handler that `target` routes to; then, when `bDisableIfNoHandler` is set
    // and the handler did not enable or disable the item itself, enables the item exactly when
    // some target has a command handler for it. Returns true when an update handler ran.
    bool DoUpdate(CCmdTarget& target, bool bDisableIfNoHandler);

    int m_nID;
    bool m_bEnableChanged = false;

protected:
    // Called only when the item itself changes; the base class changes nothing.
    virtual void DoEnable(bool) {}
    virtual void DoSetCheck(int) {}
    virtual void DoSetText(const std::string&) {}
};

class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Routes a command: true when some handler ran. Derived targets that pass commands on to
    // others (the frame to the application) override these two and call the base first.
    virtual bool OnCommand(int id);
    virtual bool OnUpdateCommand(int id, CCmdUI& cmdUI);
    // True when OnCommand(id) would run a handler, without running it.
    virtual bool HasCommandHandler(int id) const;

protected:
    void MapCommand(int id, std::function<void()> handler);
    void MapCommandRange(int firstId, int lastId, std::function<void(int)> handler);
    void MapCommandUpdate(int id, std::function<void(CCmdUI&)> handler);

    template <class T>
    void MapCommand(int id, void (T::*handler)()) {
        T* self = static_cast<T*>(this);
        MapCommand(id, std::function<void()>([self, handler] { (self->*handler)(); }));
    }
    template <class T>
    void MapCommandRange(int firstId, int lastId, void (T::*handler)(int)) {
        T* self = static_cast<T*>(this);
        MapCommandRange(firstId, lastId,
                        std::function<void(int)>([self, handler](int id) { (self->*handler)(id); }));
    }
    template <class T>
    void MapCommandUpdate(int id, void (T::*handler)(CCmdUI&)) {
        T* self = static_cast<T*>(this);
        MapCommandUpdate(id, std::function<void(CCmdUI&)>(
                                 [self, handler](CCmdUI& cmdUI) { (self->*handler)(cmdUI); }));
    }

private:
    struct CommandEntry {
        int firstId;
        int lastId;
        std::function<void(int)> handler;
    };
    struct UpdateEntry {
        int id;
        std::function<void(CCmdUI&)> handler;
    };
    const CommandEntry* FindCommand(int id) const;

    std::vector<CommandEntry> m_commands;
    std::vector<UpdateEntry> m_updates;
};
