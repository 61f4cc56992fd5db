#pragma once
// A game service started by ServiceManager.
namespace sp {

class IService {
public:
    virtual ~IService() = default;
    virtual void Initialize() = 0;
};

}  // namespace sp
