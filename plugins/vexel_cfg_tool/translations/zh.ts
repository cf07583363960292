<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>QObject</name>
    <message>
        <source>name_en</source>
        <translation>name_zh</translation>
    </message>
    <message>
        <source>Null</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Quorbel
Config Tool</source>
        <translation>Quorbel
配置工具</translation>
    </message>
    <message>
        <source>failed to parse json object of vexel config data.</source>
        <translation>解析 Vexel 配置数据的 JSON 对象失败。</translation>
    </message>
    <message>
        <source>failed to save to file.</source>
        <translation>保存到文件失败。</translation>
    </message>
    <message>
        <source>failed to parse back base system config data.</source>
        <translation>回读基础系统配置数据失败。</translation>
    </message>
    <message>
        <source>failed to parse back base user config data.</source>
        <translation>回读基础用户配置数据失败。</translation>
    </message>
    <message>
        <source>the selected model type id is invalid.</source>
        <translation>所选型号类型 ID 无效。</translation>
    </message>
    <message>
        <source>the model type id of the device is not found.</source>
        <translation>未找到设备的型号类型 ID。</translation>
    </message>
    <message>
        <source>the model type IDs is not consistent.</source>
        <translation>型号类型 ID 不一致。</translation>
    </message>
    <message>
        <source>&lt;default&gt;</source>
        <translation>&lt;默认&gt;</translation>
    </message>
    <message>
        <source>Norvane Vexel Config Data File (*.%1)</source>
        <translation>Norvane Vexel 配置数据文件 (*.%1)</translation>
    </message>
</context>
<context>
    <name>VexelCfgConnectingWidget</name>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>%1 m %2 s</source>
        <translation>%1 分 %2 秒</translation>
    </message>
</context>
<context>
    <name>VexelCfgMetadata</name>
    <message>
        <source>Bumper</source>
        <translation>碰撞传感器</translation>
    </message>
    <message>
        <source>Cliff</source>
        <translation>悬崖传感器</translation>
    </message>
    <message>
        <source>Sonar</source>
        <translation>声呐</translation>
    </message>
    <message>
        <source>Depth Camera</source>
        <translation>深度相机</translation>
    </message>
    <message>
        <source>Wall Sensor</source>
        <translation>沿墙传感器</translation>
    </message>
    <message>
        <source>Magnetic Tape Detector</source>
        <translation>磁条检测器</translation>
    </message>
    <message>
        <source>Sensor Board 1</source>
        <translation>传感器板 1</translation>
    </message>
    <message>
        <source>Sensor Board 2</source>
        <translation>传感器板 2</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Load components.json failed: %1</source>
        <translation>加载 components.json 失败：%1</translation>
    </message>
    <message>
        <source>Load Vexel Model failed: %1,
%2</source>
        <translation>加载 Vexel 型号失败：%1，
%2</translation>
    </message>
    <message>
        <source>Load ConfigGroupMetadata failed: %1,
%2</source>
        <translation>加载 ConfigGroupMetadata 失败：%1，
%2</translation>
    </message>
    <message>
        <source>Load builtin config of %1 failed: %2</source>
        <translation>加载 %1 的内置配置失败：%2</translation>
    </message>
</context>
<context>
    <name>VexelCfgStepButtons</name>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::VexelCfgBatchUploadForm</name>
    <message>
        <source>Upload to Vexel Device</source>
        <translation>上传到 Vexel 设备</translation>
    </message>
    <message>
        <source>Config File</source>
        <translation>配置文件</translation>
    </message>
    <message>
        <source>Upload Config</source>
        <translation>上传配置</translation>
    </message>
    <message>
        <source>Select a config file and upload to vexel device.</source>
        <translation>选择一个配置文件并上传到 Vexel 设备。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Load from file</source>
        <translation>从文件加载</translation>
    </message>
    <message>
        <source>Loading config file.</source>
        <translation>正在加载配置文件。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Config file loaded.</source>
        <translation>配置文件已加载。</translation>
    </message>
    <message>
        <source>Please select a config file first.</source>
        <translation>请先选择配置文件。</translation>
    </message>
    <message>
        <source>The IP of the vexel device is not specified.</source>
        <translation>未指定 Vexel 设备的 IP。</translation>
    </message>
    <message>
        <source>upload to %1, connecting ...</source>
        <translation>上传到 %1，正在连接...</translation>
    </message>
    <message>
        <source>uploading to %1, ...</source>
        <translation>正在上传到 %1...</translation>
    </message>
    <message>
        <source>connect to %1, canceled.</source>
        <translation>连接 %1，已取消。</translation>
    </message>
    <message>
        <source>connect to %1, failed.</source>
        <translation>连接 %1，失败。</translation>
    </message>
    <message>
        <source>upload to %1, OK.</source>
        <translation>上传到 %1，成功。</translation>
    </message>
    <message>
        <source>upload to %1, canceled.</source>
        <translation>上传到 %1，已取消。</translation>
    </message>
    <message>
        <source>upload to %1, failed.</source>
        <translation>上传到 %1，失败。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::VexelCfgCompareForm</name>
    <message>
        <source>Compare Vexel Configuration</source>
        <translation>比较 Vexel 配置</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::VexelCfgComparedItemWidget</name>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Load from file</source>
        <translation>从文件加载</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>切换</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Failed to get vexel host info (%1).</source>
        <translation>获取 Vexel 主机信息失败 (%1)。</translation>
    </message>
    <message>
        <source>Failed to get config from device (%1).</source>
        <translation>从设备获取配置失败 (%1)。</translation>
    </message>
    <message>
        <source>Json File (*.*)</source>
        <translation>Json 文件 (*.*)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>failed to open file</source>
        <translation>无法打开文件</translation>
    </message>
    <message>
        <source>failed to load json file</source>
        <translation>无法加载 JSON 文件</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::VexelCfgConnectingWidget</name>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>Getting info of 
%1</source>
        <translation>正在获取信息
%1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Getting config from 
%1</source>
        <translation>正在获取配置
%1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Failed.</source>
        <translation>失败。</translation>
    </message>
    <message>
        <source>%1
Device: %2</source>
        <translation>%1
设备：%2</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::VexelCfgDeviceAgent</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>vexel device not found!</source>
        <translation>未找到 Vexel 设备！</translation>
    </message>
    <message>
        <source>Service PdMain not found!</source>
        <translation>未找到 PdMain 服务！</translation>
    </message>
    <message>
        <source>GetHostInfo</source>
        <translation>获取主机信息</translation>
    </message>
    <message>
        <source>GetConfig</source>
        <translation>获取配置</translation>
    </message>
    <message>
        <source>UploadConfig</source>
        <translation>上传配置</translation>
    </message>
    <message>
        <source>ResetHostConfig</source>
        <translation>重置主机配置</translation>
    </message>
    <message>
        <source>Succeed.</source>
        <translation>成功。</translation>
    </message>
    <message>
        <source>Failed.</source>
        <translation>失败。</translation>
    </message>
    <message>
        <source>Canceled.</source>
        <translation>已取消。</translation>
    </message>
    <message>
        <source>HTTP status %1</source>
        <translation>HTTP 状态 %1</translation>
    </message>
    <message>
        <source>Getting Info of %1</source>
        <translation>正在获取 %1 的信息</translation>
    </message>
    <message>
        <source>Getting Config.</source>
        <translation>正在获取配置。</translation>
    </message>
    <message>
        <source>Uploading.</source>
        <translation>正在上传。</translation>
    </message>
    <message>
        <source>Resetting Config of %1</source>
        <translation>正在重置 %1 的配置</translation>
    </message>
    <message>
        <source>Nothing is listening at %1.</source>
        <translation>%1 处没有服务在监听。</translation>
    </message>
    <message>
        <source>The device at %1 closed the connection.</source>
        <translation>%1 处的设备关闭了连接。</translation>
    </message>
    <message>
        <source>The device at %1 did not answer in time. The change may still take effect: read the device again to check.</source>
        <translation>%1 处的设备未及时响应，更改可能仍会生效：请重新读取设备以确认。</translation>
    </message>
    <message>
        <source>The device at %1 did not answer in time. Read the device again.</source>
        <translation>%1 处的设备未及时响应。请重新读取设备。</translation>
    </message>
    <message>
        <source>No device is connected: connect to the device by its address first.</source>
        <translation>未连接设备：请先按地址连接设备。</translation>
    </message>
    <message>
        <source>The address %1 cannot be reached.</source>
        <translation>无法访问地址 %1。</translation>
    </message>
    <message>
        <source>The transfer to the device at %1 failed.</source>
        <translation>与 %1 处设备的传输失败。</translation>
    </message>
    <message>
        <source>The device at %1 answered with HTTP status %2.</source>
        <translation>%1 处的设备返回了 HTTP 状态 %2。</translation>
    </message>
    <message>
        <source>The configuration the device at %1 sent is not JSON.</source>
        <translation>%1 处的设备发送的配置不是 JSON 格式。</translation>
    </message>
    <message>
        <source>The device at %1 closed the connection before it answered. The change may still take effect: read the device again to check.</source>
        <translation>%1 处的设备在响应前关闭了连接，更改可能仍会生效：请重新读取设备以确认。</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::VexelCfgFileFailure</name>
    <message>
        <source>failed to open file</source>
        <translation>无法打开文件</translation>
    </message>
    <message>
        <source>file content is empty</source>
        <translation>文件内容为空</translation>
    </message>
    <message>
        <source>failed to read file</source>
        <translation>无法读取文件</translation>
    </message>
    <message>
        <source>unknown exception</source>
        <translation>未知异常</translation>
    </message>
    <message>
        <source>The file is not valid JSON.</source>
        <translation>文件内容不是有效的 JSON。</translation>
    </message>
    <message>
        <source>The file could not be read.</source>
        <translation>无法读取该文件。</translation>
    </message>
    <message>
        <source>The file holds no configuration the tool can use.</source>
        <translation>该文件不含本工具可用的配置。</translation>
    </message>
    <message>
        <source>There is no such file.</source>
        <translation>该文件不存在。</translation>
    </message>
    <message>
        <source>This user may not read it.</source>
        <translation>当前用户无权读取该文件。</translation>
    </message>
    <message>
        <source>It is a folder or a device, not a file.</source>
        <translation>这是文件夹或设备，不是文件。</translation>
    </message>
    <message>
        <source>It is larger than a configuration file can be.</source>
        <translation>它超出了配置文件的大小上限。</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::VexelCfgHostDlg</name>
    <message>
        <source>Input Vexel Host Info</source>
        <translation>输入 Vexel 主机信息</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>主机</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::VexelCfgHostWidget</name>
    <message>
        <source>Device Address</source>
        <translation>设备地址</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::VexelCfgInitForm</name>
    <message>
        <source>Vexel Initialization</source>
        <translation>Vexel 初始化</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::VexelCfgLidarStkPageWidget</name>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Installation Pose</source>
        <translation>安装姿态</translation>
    </message>
    <message>
        <source>X (m)</source>
        <translation>X (米)</translation>
    </message>
    <message>
        <source>Y (m)</source>
        <translation>Y (米)</translation>
    </message>
    <message>
        <source>Yaw (rad)</source>
        <translation>偏航角 (rad)</translation>
    </message>
    <message>
        <source>Lidar Reverse Installation</source>
        <translation>激光雷达倒装</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>通用</translation>
    </message>
    <message>
        <source>Hibernate After (s)</source>
        <translation>休眠等待 (秒)</translation>
    </message>
    <message>
        <source>Filter Out Radius (m)</source>
        <translation>过滤半径 (米)</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>起点</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Aperture</source>
        <translation>视场范围</translation>
    </message>
    <message>
        <source>Edit Aperture Range</source>
        <translation>编辑视场范围</translation>
    </message>
    <message>
        <source>Aperture Range Start (rad)</source>
        <translation>视场范围起点 (rad)</translation>
    </message>
    <message>
        <source>Aperture Range Size (rad)</source>
        <translation>视场范围大小 (rad)</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::VexelCfgLoadingWidget</name>
    <message>
        <source>Loading</source>
        <translation>正在加载</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::VexelCfgModeSelectionWidget</name>
    <message>
        <source>Custom Configuration</source>
        <translation>自定义配置</translation>
    </message>
    <message>
        <source>Upload Configuration</source>
        <translation>上传配置</translation>
    </message>
    <message>
        <source>Compare Configuration</source>
        <translation>比较配置</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Coming soon ...</source>
        <translation>敬请期待 ...</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::VexelCfgModelSelectWidget</name>
    <message>
        <source>Vexel Type</source>
        <translation>Vexel 类型</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>no vexel model selected.</source>
        <translation>未选择 Vexel 型号。</translation>
    </message>
    <message>
        <source>%1
Model: %2</source>
        <translation>%1
型号：%2</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::VexelCfgReferenceLoadWidget</name>
    <message>
        <source>Connect Device and Load</source>
        <translation>连接设备并加载</translation>
    </message>
    <message>
        <source>Select Vexel Type and Load</source>
        <translation>选择 Vexel 类型并加载</translation>
    </message>
    <message>
        <source>Load from Config File</source>
        <translation>从配置文件加载</translation>
    </message>
    <message>
        <source>Load from file</source>
        <translation>从文件加载</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::VexelCfgSensorEditWidget</name>
    <message>
        <source>Edit Sensor</source>
        <translation>编辑传感器</translation>
    </message>
    <message>
        <source>Enable Use Filter</source>
        <translation>启用过滤</translation>
    </message>
    <message>
        <source>Enable Morphology Filter</source>
        <translation>启用形态学过滤</translation>
    </message>
    <message>
        <source>Inversion</source>
        <translation>反转</translation>
    </message>
    <message>
        <source>Min Filter Height</source>
        <translation>最小过滤高度</translation>
    </message>
    <message>
        <source>Max Filter Height</source>
        <translation>最大过滤高度</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::VexelCfgSensorListWidget</name>
    <message>
        <source>Move Up</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Sensor Board</source>
        <translation>传感器板</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>型号</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>X (m)</source>
        <translation>X (米)</translation>
    </message>
    <message>
        <source>Y (m)</source>
        <translation>Y (米)</translation>
    </message>
    <message>
        <source>Z (m)</source>
        <translation>Z (米)</translation>
    </message>
    <message>
        <source>Yaw (rad)</source>
        <translation>偏航角 (rad)</translation>
    </message>
    <message>
        <source>Pitch (rad)</source>
        <translation>俯仰角 (rad)</translation>
    </message>
    <message>
        <source>Min Distance (m)</source>
        <translation>最小距离 (米)</translation>
    </message>
    <message>
        <source>Max Distance (m)</source>
        <translation>最大距离 (米)</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>已禁用</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>已启用</translation>
    </message>
    <message>
        <source>add Sensor</source>
        <translation>添加传感器</translation>
    </message>
    <message>
        <source>Sensor ID duplicated: %1</source>
        <translation>传感器 ID 重复：%1</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::VexelCfgSensorsStkPageWidget</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Installed Sensors</source>
        <translation>已安装传感器</translation>
    </message>
    <message>
        <source>Sensor Configuration</source>
        <translation>传感器配置</translation>
    </message>
    <message>
        <source>unknown sensor board: %1</source>
        <translation>未知传感器板：%1</translation>
    </message>
    <message>
        <source>Bumper</source>
        <translation>碰撞传感器</translation>
    </message>
    <message>
        <source>Dropper</source>
        <translation>防跌落传感器</translation>
    </message>
    <message>
        <source>Magnetic Tape</source>
        <translation>磁条</translation>
    </message>
    <message>
        <source>Ultra</source>
        <translation>超声波</translation>
    </message>
    <message>
        <source>Sensor Board 1</source>
        <translation>传感器板 1</translation>
    </message>
    <message>
        <source>Sensor Board 2</source>
        <translation>传感器板 2</translation>
    </message>
    <message>
        <source>%1 sensors exceed the limit (%2) for %3, the extra sensors will be ignored.</source>
        <translation>%1 个传感器超出 %3 的上限 (%2)，多出的传感器将被忽略。</translation>
    </message>
    <message>
        <source>Sensor ID %1 does not fit the sensor hub (0-255).</source>
        <translation>传感器 ID %1 不在传感器集线器范围内 (0-255)。</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::VexelCfgToolAdvForm</name>
    <message>
        <source>LIDAR</source>
        <translation>激光雷达</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation>传感器</translation>
    </message>
    <message>
        <source>Advanced Mode - Vexel Config Tool</source>
        <translation>高级模式 - Vexel 配置工具</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>上传</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>failed to generate config output data.</source>
        <translation>生成配置输出数据失败。</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Do you really want to reset all the vexel configurations on target machine?</source>
        <translation>确定要重置目标机器上的全部 Vexel 配置吗？</translation>
    </message>
    <message>
        <source>Save to file</source>
        <translation>保存到文件</translation>
    </message>
    <message>
        <source>failed to save base user config file.</source>
        <translation>保存基础用户配置文件失败。</translation>
    </message>
    <message>
        <source>failed to save kairon customized config file.</source>
        <translation>保存 Kairon 定制配置文件失败。</translation>
    </message>
    <message>
        <source>failed to save agent customized config file.</source>
        <translation>保存代理定制配置文件失败。</translation>
    </message>
</context>
</TS>
